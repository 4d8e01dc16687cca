// The directory of the official site's tools, in the order and groups the tools view lists them.
// Names, descriptions and groups are source texts that the message catalogues translate where shown;
// paths stand exactly as the site serves them, query and trailing slash included.
import {workspaces} from "../workspace/workspace-routes.js";

// A tool that opens a site panel takes the panel's id, and the name, path and icon of the panel's workspace.
function sitePanelRow(panel, description, group) {
    const { title, path, icon } = workspaces.find((workspace) => workspace.panel === panel);
    return [panel, title, description, path, icon, group];
}

// Each row: id, name, description, path, icon, group. The table keeps its own layout.
// clang-format off
const TOOL_ROWS = [
    sitePanelRow("maps", "按地图与英雄找到实战点位", "核心工具"),
    sitePanelRow("tactics", "把团队想法变成清晰路线", "核心工具"),
    sitePanelRow("training", "架枪 反应与瞄准练习", "训练"),
    sitePanelRow("community", "交流点位与实战经验", "社区与赛事"),
    ["crosshairs", "准心库", "找到适合自己的瞄准方式", "/crosshairs", "target", "核心工具"],
    ["playbook", "战术库", "收藏与整理你的战术方案", "/tactics/playbook", "folder", "核心工具"],
    ["game", "游戏模式", "对局准备时快速查点", "/game", "map", "核心工具"],
    ["next-round", "下一回合", "根据地图与阵容做好准备", "/next-round", "layers", "核心工具"],
    ["creator", "战术创作", "编排并分享你的团队战术", "/tactics/creator", "layers", "核心工具"],
    ["lineups", "点位教程", "分步骤查看站位与瞄点", "/lineups", "map", "核心工具"],
    ["replay", "2D 比赛回放", "查看维护状态与已有资料", "/tactics/replay", "play", "核心工具"],
    ["aim", "3D 瞄准训练", "第一人称点射与追踪练习", "/aim-demo", "target", "训练"],
    ["preaim-map", "地图预瞄", "在三维地图中练习移动与清角", "/training/ascent", "map", "训练"],
    ["preaim", "架枪训练", "固定准心 练习反应", "/preaim", "focus", "训练"],
    ["records", "训练记录", "回看成绩与训练排行榜", "/aim-demo?view=records", "clock", "训练"],
    ["daily", "今日训练", "练习与打卡记录", "/training", "focus", "训练"],
    ["community-tactics", "社区战术", "发现玩家分享的战术灵感", "/tactics/community", "users", "社区与赛事"],
    ["submit", "投稿点位", "分享你的道具 保留署名", "/submit?from=desktop", "upRight", "社区与赛事"],
    ["ranking", "排行榜", "热门点位与社区贡献者", "/ranking", "trophy", "社区与赛事"],
    ["tournaments", "赛事中心", "社区赛事与对阵信息", "/tournaments", "trophy", "社区与赛事"],
    ["champions", "上海冠军赛", "赛程 战队与主队支持", "/events/champions-shanghai-2026", "trophy", "社区与赛事"],
    ["partners", "合作社区", "认识Kavrion的合作伙伴", "/partners", "users", "社区与赛事"],
    sitePanelRow("favorites", "回看收藏的实战点位", "个人与实用工具"),
    ["profile", "个人资料", "账号 资料与投稿记录", "/profile", "user", "个人与实用工具"],
    ["login", "登录Kavrion", "登录现有账号 继续你的进度", "/login?returnTo=%2Fprofile", "user", "个人与实用工具"],
    ["transfer", "递一下", "跨设备传递截图和文件", "/transfer/", "upRight", "个人与实用工具"],
    ["tactics-help", "战术板帮助", "编辑与协作指南", "/tactics/help", "help", "个人与实用工具"],
    ["replay-help", "回放帮助", "比赛回放与复盘指南", "/tactics/replay/help", "help", "个人与实用工具"],
    ["about", "关于Kavrion", "认识Kavrion与我们正在做的事", "/about", "help", "关于Kavrion"],
    ["support", "支持Kavrion", "支持工具的持续维护", "/support", "shield", "关于Kavrion"],
    ["contact", "帮助与反馈", "问题 建议与合作意向", "/contact", "help", "关于Kavrion"],
    ["theme-song", "Kavrion主题曲", "观看主题曲完整 MV", "/theme-song", "play", "关于Kavrion"],
    ["terms", "使用条款", "了解使用规则", "/terms", "shield", "关于Kavrion"],
    ["privacy", "隐私政策", "个人信息与隐私保护", "/privacy", "shield", "关于Kavrion"],
];
// clang-format on

export const tools = Object.freeze(
    TOOL_ROWS.map(
        ([id, name, description, path, icon, group]) => Object.freeze({id, name, description, path, icon, group})),
);
