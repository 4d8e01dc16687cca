// The two views the frame writes itself: the settings view and the local tool directory. Both are
// rebuilt whole from the frame's state each time they are shown.
import {tools} from "./catalog.js";
import {panels} from "./frame-panels.js";
import {MODULE_FAILED, TITLE_FONT_NOTE, UNAVAILABLE_UPDATE} from "./frame-messages.js";
import {languagePicker} from "./frame-markup.js";
import {html, t} from "../i18n/i18n.js";
import "../i18n/i18n-catalog-messages.js";
import {escapeHtml, icon} from "../common/ui.js";
import {resolveWorkspace} from "../workspace/workspace-routes.js";
import {desktopSettings} from "./workspace-ui.js";

const HIDDEN_TOOLS = Object.freeze(["login", "terms", "privacy", "theme-song"]);

function section(heading, rows) {
    return `<section class="settings-section"><h2>${heading}</h2><div class="settings-card">${
        rows.join("")}</div></section>`;
}

function row(copy, control) {
    return `<div class="settings-row"><div>${copy}</div>${control}</div>`;
}

function accountRow(user) {
    if (!user) {
        return row(html`<strong>访客模式</strong><p>登录后同步收藏与保存的战术</p>`,
            html`<button type="button" class="secondary" data-shell="login">登录账号</button>`);
    }
    const email
        = typeof user.email === "string" && user.email !== "" ? escapeHtml(user.email) : html`已登录Kavrion账号`;
    return row(`<strong>${escapeHtml(user.nickname ?? "")}</strong><p>${email}</p>`,
        html`<button type="button" class="secondary" data-shell="logout">退出账号</button>`);
}

function appearanceRows({ theme, motion }) {
    const segment = (value, iconName, label) => `<button type="button" data-appearance="${value}" aria-pressed="${
        theme === value}">${icon(iconName)}${label}</button>`;
    return [
        row(html`<strong>明暗模式</strong><p>记住你的选择，直到再次切换</p>`,
            `<div class="segmented">${segment("light", "sun", html` 浅色`)}${
                segment("dark", "moon", html` 深色`)}</div>`),
        row(html`<strong>动态场景与过渡</strong><p>关闭后使用静态登录画面</p>`,
            html`<button type="button" class="switch" role="switch" aria-label="动态场景与过渡" aria-checked="${motion}"
                data-shell="motion"></button>`),
    ];
}

function entryRow(workspaceEntry) {
    const option
        = (value, label) => `<option value="${value}"${value === workspaceEntry ? " selected" : ""}>${label}</option>`;
    return row(html`<strong>连接方式</strong><p>升级前未提交的草稿和本地训练记录可能保存在旧入口。</p>
            <p>仅对新打开的页面生效。切换前请先保存并关闭已打开的工作区。</p><p>也可保存后退出并重新打开客户端。</p>`,
        html`<label class="desktop-language workspace-entry">${icon("language")}<select data-workspace-entry
            aria-label="网站入口">${option("auto", html`自动（国内优先）`)}${
            option("legacy-top", html`原入口（找回旧草稿）`)}</select></label>`);
}

// Without the update module this build cannot update itself, and says so; a broken one says that.
function updateSection(updater, updateFailed) {
    if (updater) {
        return updater.markup();
    }
    const text = updateFailed ? MODULE_FAILED : UNAVAILABLE_UPDATE;
    return section(escapeHtml(t("软件更新")), [`<div class="settings-row"><p>${escapeHtml(t(text))}</p></div>`]);
}

function aboutSection(version) {
    return section(html`关于Kavrion`, [row(html`<strong>Kavrion桌面版 ${escapeHtml(version)}</strong>
        <p>点位地图、完整战术板、训练与社区</p><p>已保存战术沿用原版恢复规则，退出前请保存修改</p>
        <p>${escapeHtml(t(TITLE_FONT_NOTE))}</p>`,
                                          html`<span class="caption">预览版</span>`)]);
}

export function settingsMarkup({state, preferences, native, updater, updateFailed = false}) {
    const parts = [
        section(html`语言`,
            [row(html`<strong>界面语言</strong><p>选择后自动记住 网站工作区也会同步</p>`, languagePicker())]),
        section(html`账号`, [accountRow(state.user)]),
        section(html`外观`, appearanceRows(preferences)),
        section(html`本机记录`, [row(html`<strong>最近打开</strong><p>记录按账号区分，仅保存在这台电脑</p>
            <p>清除记录不会删除收藏或战术文档</p>`,
                                    html`<button type="button" class="secondary"
            data-shell="clear-recents">清除记录</button>`)]),
        section(html`网站入口`, [entryRow(preferences.workspaceEntry)]),
        desktopSettings(state, native),
        updateSection(updater, updateFailed),
        aboutSection(state.version),
    ];
    return `<div class="desktop-settings">${parts.join("")}</div>`;
}

function toolButton(marker, iconName, name, description) {
    return `<button type="button" ${marker}>${icon(iconName)}<span><strong>${escapeHtml(t(name))}</strong><small>${
        escapeHtml(t(description))}</small></span>${icon("right")}</button>`;
}

function toolGroup(heading, buttons) {
    return `<section class="tool-group"><h3>${escapeHtml(t(heading))}</h3><div class="desktop-tool-grid">${
        buttons.join("")}</div></section>`;
}

// The site's tools that a workspace of the client can open, by group in order of first appearance.
export function directoryGroups() {
    const groups = new Map();
    for (const tool of tools) {
        if (HIDDEN_TOOLS.includes(tool.id) || resolveWorkspace(tool.path) === null) {
            continue;
        }
        groups.set(tool.group, [...(groups.get(tool.group) ?? []), tool]);
    }
    return groups;
}

export function toolsMarkup() {
    const local = panels.filter((panel) => panel.localTool !== null)
                      .map((panel) => toolButton(`data-panel="${panel.id}"`, panel.icon, panel.label, panel.localTool));
    const groups =
        [...directoryGroups()].map(([group, entries]) => toolGroup(group,
                                       entries.map((tool) => toolButton(`data-open-path="${escapeHtml(tool.path)}"`,
                                                       tool.icon, tool.name, tool.description))));
    return html`<div class="desktop-tools"><div class="tool-directory-intro"><h2>全部工具</h2>
        <p>从这里打开，继续在Kavrion中使用</p></div>${toolGroup("本机工具", local)}${groups.join("")}</div>`;
}
