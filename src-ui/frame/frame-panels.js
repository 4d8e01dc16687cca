// The twelve panels of the main window, in sidebar order: id, label, icon, and the workspace whose
// site pages the panel shows (its default path is that workspace's path). The tools panel shows the
// local tool directory unless a site page of its workspace is opened.
import {workspaces} from "../workspace/workspace-routes.js";

const PANEL_ROWS = [
    ["home", "工作台", "home"],
    ["maps", "点位地图", "map"],
    ["tactics", "战术板", "layers"],
    ["training", "训练场", "focus"],
    ["community", "玩家社区", "users"],
    ["favorites", "我的收藏", "bookmark"],
    ["diagnostics", "设备诊断", "activity"],
    ["equipment", "我的外设", "grid"],
    ["sensitivity", "灵敏度换算", "mouse"],
    ["cursors", "指针美化", "cursor"],
    ["tools", "全部工具", "grid"],
    ["settings", "偏好设置", "settings"],
];

const WITHOUT_DEFAULT_PATH = "tools";

export const panels = Object.freeze(PANEL_ROWS.map(([id, label, icon]) => {
    const workspace = workspaces.find((candidate) => candidate.panel === id);
    const defaultPath = workspace && id !== WITHOUT_DEFAULT_PATH ? workspace.path : null;
    return Object.freeze({ id, label, icon, defaultPath });
}));

// The local pages of the device tools, each made by a page module of its own.
export const DEVICE_PANELS = Object.freeze(["diagnostics", "equipment", "sensitivity", "cursors"]);

export function panelOf(id) {
    return panels.find((panel) => panel.id === id) ?? null;
}
