// The game's maps, agents and abilities as the service's records name them, with their Chinese
// names and the embedded pictures, so lineups can be checked, labelled and shown without remote
// data. Order matters: filters and search list maps and agents in this order.

const MAP_ROWS = [
    ["split", "霓虹町", "Split"],
    ["ascent", "亚海悬城", "Ascent"],
    ["abyss", "幽邃地窟", "Abyss"],
    ["lotus", "莲华古城", "Lotus"],
    ["sunset", "日落之城", "Sunset"],
    ["haven", "隐世修所", "Haven"],
    ["summit", "天枢云阙", "Summit"],
    ["bind", "源工重镇", "Bind"],
    ["icebox", "森寒冬港", "Icebox"],
    ["fracture", "裂变峡谷", "Fracture"],
    ["pearl", "深海明珠", "Pearl"],
    ["breeze", "微风岛屿", "Breeze"],
    ["corrode", "盐海矿镇", "Corrode"],
];

// Each agent with its four abilities in slot order.
const ABILITY_SLOTS = ["ability1", "ability2", "grenade", "ultimate"];
const AGENT_ROWS = [
    ["gekko", "盖可", ["顽皮搭档", "炫晕光波", "嗨爆全场", "无敌超鲨"]],
    ["fade", "黑梦", ["幽爪", "诡眼", "黯兽", "夜临"]],
    ["breach", "铁臂", ["闪点爆破", "山崩地陷", "剧震余波", "惊雷卷地"]],
    ["deadlock", "钢锁", ["声感陷阱", "重力捕网", "阻域屏障", "断魂索道"]],
    ["tejo", "钛狐", ["特快专递", "精准投放", "潜袭爬虫", "末日审判"]],
    ["raze", "雷兹", ["惊喜翻腾", "彩雷飞溅", "花车巡游", "晚安焰火"]],
    ["chamber", "尚勃勒", ["金牌猎头", "闪转自如", "贵宾限行", "孤高火力"]],
    ["kayo", "K/O", ["闪存过载", "零点嗅探", "碎片溢出", "无效命令"]],
    ["skye", "斯凯", ["辟林之虎", "引路之隼", "愈生之息", "追猎之灵"]],
    ["cypher", "零", ["赛博囚笼", "战术监控", "震慑绊线", "神经取析"]],
    ["sova", "猎枭", ["雷击箭", "寻敌箭", "枭型无人机", "狂猎之怒"]],
    ["miks", "迷核", ["共振谐律", "声波帷幕", "电音脉冲", "音脉强袭"]],
    ["killjoy", "奇乐", ["自动哨兵", "哨戒炮台", "纳米蜂群", "全面封锁"]],
    ["harbor", "海神", ["狂潮", "海盾", "乱涌", "怒涛"]],
    ["vyse", "维斯", ["裁断", "弧光玫瑰", "剃刀藤蔓", "铁棘禁园"]],
    ["viper", "蝰蛇", ["瘴云", "毒幕", "蛇吻", "蝰腹"]],
    ["phoenix", "不死鸟", ["火热手感", "闪光曲球", "火冒三丈", "再火一回"]],
    ["veto", "禁灭", ["裂变残片", "噬源体", "涡流折跃", "完全进化"]],
    ["astra", "星礈", ["新星脉冲", "星云/消散", "重力之阱", "星界形态/宇宙分裂"]],
    ["brimstone", "炼狱", ["燃烧榴弹", "空投烟幕", "振奋信标", "天基光束"]],
    ["iso", "壹决", ["稳态剥离", "战斗心流", "绝对屏障", "决斗通牒"]],
    ["clove", "暮蝶", ["整蛊", "霞染", "虹吸", "化蝶"]],
    ["neon", "霓虹", ["闪电弹球", "充能疾驰", "高速通道", "超限暴走"]],
    ["yoru", "夜露", ["攻其不备", "不请自来", "出其不意", "神鬼不觉"]],
    ["waylay", "幻棱", ["光速飞跃", "溯流回光", "光棱闪爆", "时光修罗场"]],
    ["sage", "贤者", ["薄冰", "逢春", "玉城", "再起"]],
    ["reyna", "芮娜", ["噬尽", "逐散", "睥睨", "女皇旨令"]],
    ["omen", "幽影", ["暗魇", "黑瘴", "践影", "离魂"]],
    ["jett", "捷风", ["凌空", "逐风", "瞬云", "飓刃"]],
];

const MAP_FOLDER = "assets/valorant/maps/";
const AGENT_FOLDER = "assets/valorant/thumbnails/agents/";
const ABILITY_FOLDER = "assets/valorant/thumbnails/abilities/";

function frozenList(items) {
    return Object.freeze(items.map((item) => Object.freeze(item)));
}

const maps = frozenList(
    MAP_ROWS.map(([id, name, officialName]) => ({
        id,
        name,
        officialName,
        tacticalImage: `${MAP_FOLDER}${id}-map.png`,
        splashImage: `${MAP_FOLDER}${id}-thumb.png`,
    })),
);

const agents = frozenList(AGENT_ROWS.map(([id, name]) => ({ id, name, image: `${AGENT_FOLDER}${id}.webp` })));

const abilities = frozenList(
    AGENT_ROWS.flatMap(([agentId, , names]) =>
        ABILITY_SLOTS.map((slot, index) => {
            const id = `${agentId}-${slot}`;
            return { id, agentId, name: names[index], image: `${ABILITY_FOLDER}${id}.webp` };
        }),
    ),
);

export const contentCatalog = Object.freeze({ maps, agents, abilities });
