// What a workspace panel draws under its native view: the frame of the panel with its confirmation
// dialog, the status panel (loading, failure, or the static preview of a plain browser) and the
// rectangle the native view is laid over. Every text passes through the catalogue and is escaped.
import {t} from "../i18n/i18n.js";
import {escapeHtml, icon} from "../common/ui.js";
import {FULL_COMMUNITY, FULL_FAVORITES, FULL_MAPS, FULL_TACTICS, FULL_TOOLS, FULL_TRAINING} from "./workspace-table.js";

export const TEXTS = Object.freeze({
    mismatch: "工作区与地址不匹配",
    timedOut: "连接时间较长 请检查网络后重试",
    unreachable: "页面暂时无法连接",
    openFailed: "连接失败 请稍后重试",
    switchFailed: "页面暂时无法切换",
    accountChanged: "账号状态已变化 请重新连接",
    linkRefused: "这个链接暂不能在客户端内打开",
    addressRefused: "这个地址暂不能在客户端内打开",
    confirmTitle: "打开另一套战术",
    confirmLines: ["请先保存当前战术板中的修改", "确认后将在这个工作区打开所选内容"],
    confirmText: "请先保存当前战术板中的修改 确认后将在这个工作区打开所选内容",
    confirmCancel: "返回当前战术",
    confirmGo: "继续打开",
    preview: "界面预览",
    previewLines: ["Windows 客户端会在这里打开完整功能", "当前浏览器展示工作区结构 不运行原版内容"],
    sketch: "工作区结构示意 非运行画面",
    previewNote: "功能与内容以客户端内实际页面为准",
    failedTitle: "{name}暂时未能打开",
    retry: "重新连接",
    loadingTitle: "正在打开{name}",
    loadingText: "加载完整页面与当前账号",
});

// The three areas each workspace's preview sketches, left to right.
const PREVIEW_LABELS = Object.freeze({
    [FULL_MAPS]: ["地图与英雄", "点位地图", "截图与投掷步骤"],
    [FULL_TACTICS]: ["地图与工具", "战术画布", "步骤与属性"],
    [FULL_TRAINING]: ["选择训练", "训练画面", "成绩与记录"],
    [FULL_COMMUNITY]: ["玩家社区", "帖子与战术", "贡献与动态"],
    [FULL_FAVORITES]: ["收藏筛选", "收藏内容", "点位详情"],
    [FULL_TOOLS]: ["工具导航", "完整工具页面", "原有操作"],
});

const text = (source, params) => escapeHtml(t(source, params));
const lines = (sources) => sources.map((source) => text(source)).join("<br>");

export function hostMarkup(id) {
    const titleId = escapeHtml(`${id}-confirm-title`);
    return `<div class="full-workspace-viewport">
  <div class="full-workspace-state" role="status" aria-live="polite"></div>
</div>
<dialog class="full-workspace-confirm" aria-labelledby="${titleId}">
  <h2 id="${titleId}">${text(TEXTS.confirmTitle)}</h2>
  <p>${lines(TEXTS.confirmLines)}</p>
  <div class="full-workspace-confirm-actions">
    <button type="button" class="secondary" data-workspace-action="cancel">${text(TEXTS.confirmCancel)}</button>
    <button type="button" class="primary" data-workspace-action="confirm">${text(TEXTS.confirmGo)}</button>
  </div>
</dialog>`;
}

// After a language change the dialog says its two sentences on one line.
export function translateDialog(dialog) {
    dialog.querySelector("h2").textContent = t(TEXTS.confirmTitle);
    dialog.querySelector("p").textContent = t(TEXTS.confirmText);
    dialog.querySelector('[data-workspace-action="cancel"]').textContent = t(TEXTS.confirmCancel);
    dialog.querySelector('[data-workspace-action="confirm"]').textContent = t(TEXTS.confirmGo);
}

function previewMarkup(workspace) {
    const column = (label) => `<div><span>${text(label)}</span><i></i><i></i><i></i></div>`;
    const columns = PREVIEW_LABELS[workspace.id].map(column);
    return `<div class="full-workspace-label">${icon(workspace.icon)}<span>${text(TEXTS.preview)}</span></div>
<h2>${text(workspace.title)}</h2>
<p>${lines(TEXTS.previewLines)}</p>
<div class="full-workspace-sketch" role="img" aria-label="${text(TEXTS.sketch)}">${columns.join("")}</div>
<p class="full-workspace-note">${text(TEXTS.previewNote)}</p>`;
}

function failureMarkup(workspace, error) {
    const heading = text(TEXTS.failedTitle, { name: t(workspace.title) });
    return `${icon("wifi")}
<h2>${heading}</h2>
<p>${text(error)}</p>
<button type="button" class="secondary" data-workspace-action="retry">${text(TEXTS.retry)}</button>`;
}

function loadingMarkup(workspace) {
    const heading = text(TEXTS.loadingTitle, { name: t(workspace.title) });
    return `<span class="auth-spinner" aria-hidden="true"><i></i><i></i><i></i></span>
<h2>${heading}</h2>
<p>${text(TEXTS.loadingText)}</p>`;
}

// Draws the status panel for the controller's state: the preview outside the client; inside it the
// failure, else the loading state, and nothing once the view shows its loaded page.
export function paintState(panel, workspace, {native, created, loading, error}) {
    panel.classList.toggle("is-preview", !native);
    panel.hidden = native && created && !loading && error === "";
    if (!native) {
        panel.innerHTML = previewMarkup(workspace);
    } else if (error !== "") {
        panel.innerHTML = failureMarkup(workspace, error);
    } else {
        panel.innerHTML = loadingMarkup(workspace);
    }
}

// The rectangle of the viewport in whole logical pixels (halves round up), never before the window's
// corner and never empty.
export function boundsOf(element) {
    const rect = element.getBoundingClientRect();
    return {
        x: Math.max(0, Math.round(rect.left)),
        y: Math.max(0, Math.round(rect.top)),
        width: Math.max(1, Math.round(rect.width)),
        height: Math.max(1, Math.round(rect.height)),
    };
}
