// The twelve panels of the main window, in sidebar order, each declared once. A row holds:
// - `id`, `label` (the panel's title, translated where it shows) and `icon`, which a panel that shows a
//   workspace's site pages takes from its workspace;
// - `page`, for a device tool: the page module that makes its page (its path in the front-end folder
//   and the name of its factory), and `ignoresDocumentVisibility` when the page is shown as visible
//   whatever the document's visibility and is not told when it changes;
// - `localTool`, for a panel listed under "本机工具" in the tool directory: the line shown under its
//   label there.
// The workspace whose site pages a panel shows gives its default path. The tools panel shows the local
// tool directory unless a site page of its workspace is opened.
import {workspaces} from "../workspace/workspace-routes.js";

const PANEL_ROWS = [
    { id: "home", label: "工作台", icon: "home" },
    { id: "maps", label: "点位地图" },
    { id: "tactics", label: "战术板" },
    { id: "training", label: "训练场" },
    { id: "community", label: "玩家社区" },
    { id: "favorites", label: "我的收藏" },
    {
        id: "diagnostics",
        label: "设备诊断",
        icon: "activity",
        page: { module: "diagnostics/device-diagnostics.js", factory: "createDeviceDiagnostics" },
        localTool: "分析卡顿 查看依据 选择优化并复测",
    },
    {
        id: "equipment",
        label: "我的外设",
        icon: "grid",
        page: { module: "equipment/my-equipment.js", factory: "createMyEquipment" },
    },
    {
        id: "sensitivity",
        label: "灵敏度换算",
        icon: "mouse",
        page: {
            module: "sensitivity/sensitivity-converter.js",
            factory: "createSensitivityConverter",
            ignoresDocumentVisibility: true,
        },
        localTool: "换游戏不换手感 一次算出 7 款游戏",
    },
    {
        id: "cursors",
        label: "指针美化",
        icon: "cursor",
        page: { module: "cursors/cursor-skins.js", factory: "createCursorSkins" },
        localTool: "换上像素特工指针 随时一键恢复",
    },
    { id: "tools", label: "全部工具" },
    { id: "settings", label: "偏好设置", icon: "settings" },
];

const WITHOUT_DEFAULT_PATH = "tools";

function panelOfRow({ id, label, icon = null, page = null, localTool = null }) {
    const workspace = workspaces.find((candidate) => candidate.panel === id);
    const defaultPath = workspace && id !== WITHOUT_DEFAULT_PATH ? workspace.path : null;
    const devicePage = page && Object.freeze({ ignoresDocumentVisibility: false, ...page });
    return Object.freeze({ id, label, icon: icon ?? workspace.icon, defaultPath, page: devicePage, localTool });
}

export const panels = Object.freeze(PANEL_ROWS.map(panelOfRow));

// The panels of the device tools, each with a page module of its own.
export const devicePanels = Object.freeze(panels.filter((panel) => panel.page !== null));

export function panelOf(id) {
    return panels.find((panel) => panel.id === id) ?? null;
}
