// What the pointer page shows, as pure functions: the packs and their names, the role names, which
// atlas cell a role shows at a moment, and the page model computed from the choice and the status.
import {CURSOR_PACKS} from "./cursor-packs.js";

// The columns of the role-name and badge tables; any other locale reads the first.
const TABLE_LOCALES = Object.freeze(["zh-CN", "en", "zh-TW", "ja", "ko"]);

// In the order of the Windows mouse settings, which is the page's order of roles.
// clang-format off
export const ROLE_NAMES = Object.freeze({
    Arrow: Object.freeze(["正常选择", "Normal select", "一般選取", "通常の選択", "일반 선택"]),
    Help: Object.freeze(["帮助选择", "Help select", "說明選取", "ヘルプの選択", "도움말 선택"]),
    AppStarting: Object.freeze(["后台运行", "Working in background", "在背景工作", "バックグラウンドで作業中", "백그라운드 작업"]),
    Wait: Object.freeze(["忙", "Busy", "忙碌", "待ち状態", "사용 중"]),
    Crosshair: Object.freeze(["精确选择", "Precision select", "精確選取", "領域選択", "정밀 선택"]),
    IBeam: Object.freeze(["文本选择", "Text select", "文字選取", "テキスト選択", "텍스트 선택"]),
    NWPen: Object.freeze(["手写", "Handwriting", "手寫", "手書き", "필기"]),
    No: Object.freeze(["不可用", "Unavailable", "無法使用", "利用不可", "사용할 수 없음"]),
    SizeNS: Object.freeze(["垂直调整大小", "Vertical resize", "垂直調整大小", "上下に拡大/縮小", "수직 크기 조정"]),
    SizeWE: Object.freeze(["水平调整大小", "Horizontal resize", "水平調整大小", "左右に拡大/縮小", "수평 크기 조정"]),
    SizeNWSE: Object.freeze(["沿对角线调整大小 1", "Diagonal resize 1", "對角調整大小 1", "斜めに拡大/縮小 1", "대각선 크기 조정 1"]),
    SizeNESW: Object.freeze(["沿对角线调整大小 2", "Diagonal resize 2", "對角調整大小 2", "斜めに拡大/縮小 2", "대각선 크기 조정 2"]),
    SizeAll: Object.freeze(["移动", "Move", "移動", "移動", "이동"]),
    UpArrow: Object.freeze(["候选", "Alternate select", "替代選取", "代替選択", "대체 선택"]),
    Hand: Object.freeze(["链接选择", "Link select", "連結選取", "リンクの選択", "연결 선택"]),
});
const IN_USE_BADGE = Object.freeze(["使用中", "In use", "使用中", "使用中", "사용 중"]);
// clang-format on

export const PREVIEW_ROLES = Object.freeze(["Arrow", "Hand", "Wait"]);

const JIFFIES_PER_SECOND = 60;

export const TEXTS = Object.freeze({
    eyebrow: "CURSOR",
    title: "指针美化",
    subtitle: "像素特工指针，免费一键换上",
    active: "正在使用 {name}",
    changed: "{name} 的部分指针已在 Windows 设置中更改",
    none: "当前是 Windows 原有指针",
    clientOnly: "在 Windows 客户端中换上",
    apply: "换上{name}指针",
    reapply: "重新应用",
    applying: "正在应用…",
    restore: "恢复原有指针",
    restoring: "正在恢复…",
    size: "调整指针大小",
    windowsStyle: "你现在用的是 Windows 的指针颜色样式；换上后会替换它，恢复时会还原。",
    backdrop: "预览背景",
    light: "浅色",
    dark: "深色",
    fullSet: "全套 {count} 个指针",
    chooser: "选择特工",
    preview: "{name} 指针预览",
    notes: Object.freeze([
        "只改当前 Windows 账户的鼠标指针方案，随时一键恢复；卸载Kavrion时也会自动恢复。",
        "指针大小跟随 Windows 设置，想看清小人可以调大一些。",
        "桌面、浏览器和大多数游戏菜单里都会显示，动画由 Windows 播放。",
    ]),
    credit: "粉丝原创像素画，免费使用，与 Riot Games 无关。",
    applied: "已换上{name}指针",
    restored: "已恢复原有指针",
    statusFailed: "暂时无法读取指针状态",
    settingsFailed: "暂时无法打开 Windows 设置",
});

function tableColumn(locale) {
    return Math.max(0, TABLE_LOCALES.indexOf(locale));
}

export function roleName(role, locale) {
    return Object.hasOwn(ROLE_NAMES, role) ? ROLE_NAMES[role][tableColumn(locale)] : role;
}

export function inUseBadge(locale) {
    return IN_USE_BADGE[tableColumn(locale)];
}

export function packs() {
    return CURSOR_PACKS.packs;
}

export function findPack(id) {
    return CURSOR_PACKS.packs.find((pack) => pack.id === id) ?? null;
}

export function packName(pack, locale) {
    const names = pack?.names ?? {};
    const named = (tag) => (Object.hasOwn(names, tag) && typeof names[tag] === "string" ? names[tag] : "");
    return named(locale) || named("en") || pack?.id || "";
}

export function roleOf(pack, role) {
    return pack?.roles?.find((entry) => entry.role === role) ?? null;
}

// The pack's roles in the page's order; a role the page has no name for comes last.
export function rolesInPageOrder(pack) {
    const order = Object.keys(ROLE_NAMES);
    const rank = (entry) => (order.includes(entry.role) ? order.indexOf(entry.role) : order.length);
    return [...pack.roles].sort((a, b) => rank(a) - rank(b));
}

export function frameIndex(role, ms) {
    if (!role) {
        return 0;
    }
    if (role.count <= 1) {
        return role.first;
    }
    // Multiplied before dividing, so that a frame's end falls exactly on whole milliseconds.
    const frame = Math.floor((Math.max(0, ms) * JIFFIES_PER_SECOND) / (role.jiffies * 1000));
    return role.first + (frame % role.count);
}

export function cellOrigin(index, { master = CURSOR_PACKS.master, columns = CURSOR_PACKS.columns } = {}) {
    return { x: (index % columns) * master, y: Math.floor(index / columns) * master };
}

function pageState(status, current) {
    if (!status) {
        return "unknown";
    }
    if (!current) {
        return "none";
    }
    return status.changedOutside ? "changed" : "active";
}

function statusText(state, native) {
    switch (state) {
    case "active":
        return TEXTS.active;
    case "changed":
        return TEXTS.changed;
    case "none":
        return TEXTS.none;
    default:
        return native ? "" : TEXTS.clientOnly;
    }
}

// Texts are keys for the translation; "{name}" in the status line is the current pack's name and in
// the apply label the shown pack's.
export function cursorPageModel({ selected = null, status = null, native = false, busy = null } = {}) {
    const shown = findPack(selected) ?? findPack(status?.pack) ?? packs()[0];
    const current = findPack(status?.pack);
    const isCurrent = current !== null && current === shown;
    const state = pageState(status, current);
    const idle = native && !busy;
    let applyLabel = isCurrent ? TEXTS.reapply : TEXTS.apply;
    if (busy === "apply") {
        applyLabel = TEXTS.applying;
    }
    return {
        shown,
        current,
        isCurrent,
        state,
        statusText: statusText(state, native),
        apply: { label: applyLabel, enabled: idle, busy: busy === "apply" },
        restore: current
            ? { label: busy === "restore" ? TEXTS.restoring : TEXTS.restore, enabled: idle, busy: busy === "restore" }
            : null,
        sizeEnabled: native,
        windowsStyle: status?.windowsStyle === true,
    };
}
