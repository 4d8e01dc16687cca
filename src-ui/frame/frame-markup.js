// The frame's markup, written once into the app container: the title bar with its caption controls,
// the sign-in host, and the layout of sidebar, page bar and panels area; in the client also the
// window's resize grips. Later changes touch texts, attributes and single sections only.
import {getLocale, html, LANGUAGES, t} from "../i18n/i18n.js";
import {panelOf, panels} from "./frame-panels.js";
import {brand, escapeHtml, icon} from "../common/ui.js";

const GRIP_DIRECTIONS = Object.freeze(["n", "ne", "e", "se", "s", "sw", "w", "nw"]);
const DIVIDER_BEFORE = "favorites";
export const GUEST_NAME = "访客";
export const GUEST_CAPTION = "登录同步收藏与战术";

// Drawn on a 10 × 10 grid; the sign-in sheet sizes and strokes them.
const CAPTION_GLYPHS = Object.freeze({
    minimize: '<path d="M0 5.5h10" />',
    maximize: '<rect x="0.5" y="0.5" width="9" height="9" rx="1.6" />',
    close: '<path d="m.6.6 8.8 8.8m0-8.8L.6 9.4" />',
});

export const CAPTION_BUTTONS = Object.freeze([
    ["minimize", "最小化"],
    ["maximize", "最大化或还原"],
    ["close", "关闭客户端"],
]);

export function themeIcon(theme) {
    return icon(theme === "light" ? "moon" : "sun");
}

export function languagePicker() {
    const locale = getLocale();
    const options = LANGUAGES.map(
        ({ id, label }) => `<option value="${id}"${id === locale ? " selected" : ""}>${escapeHtml(label)}</option>`);
    return html`<label class="desktop-language">${icon("language")}<select data-language
        aria-label="界面语言">${options.join("")}</select></label>`;
}

function captionControls() {
    const buttons = CAPTION_BUTTONS.map(([action, name]) => `<button type="button" data-window="${action}"
        aria-label="${escapeHtml(t(name))}"><svg class="caption-glyph" viewBox="0 0 10 10" width="10" height="10"
        fill="none" stroke="currentColor" stroke-width="1" aria-hidden="true">${
                                            CAPTION_GLYPHS[action]}</svg></button>`);
    return `<div class="window-actions">${buttons.join("")}</div>`;
}

export function wordmark() {
    return `${brand} ${escapeHtml(t("Kavrion"))}`;
}

function titlebar({ native, theme }) {
    const controls = native ? captionControls() : html`<span class="local-preview">界面预览</span>`;
    return html`<header class="desktop-titlebar">
        <div class="desktop-drag" data-drag><span class="desktop-wordmark">${wordmark()}</span>
          <span class="desktop-title-caption">桌面工作台</span></div>
        <button class="icon-button" type="button" data-shell="theme" title="切换明暗模式"
          aria-label="切换明暗模式">${themeIcon(theme)}</button>
        ${languagePicker()}${controls}</header>`;
}

function sidebarButton(panel) {
    const label = escapeHtml(t(panel.label));
    return `<button type="button" data-panel="${panel.id}" title="${label}" aria-current="false">${
        icon(panel.icon)}<span>${label}</span></button>`;
}

function sidebar() {
    const entries = panels.filter((panel) => panel.id !== "settings")
                        .map((panel) => (panel.id === DIVIDER_BEFORE ? '<span class="desktop-nav-divider"></span>' : "")
                                + sidebarButton(panel));
    return html`<aside class="desktop-sidebar"><nav aria-label="工作空间">${entries.join("")}</nav>
        <div class="desktop-sidebar-bottom">${sidebarButton(panelOf("settings"))}
          <button type="button" class="desktop-account" data-shell="account">
            <span class="desktop-avatar">${icon("user")}</span>
            <span><strong class="account-name">${escapeHtml(t(GUEST_NAME))}</strong><small
              class="account-caption">${escapeHtml(t(GUEST_CAPTION))}</small></span></button></div></aside>`;
}

function pagebar() {
    return html`<div class="desktop-pagebar">
        <button type="button" class="icon-button desktop-menu-button" data-shell="menu"
          aria-label="打开导航">${icon("menu")}</button>
        <button type="button" class="icon-button tool-back" data-panel="tools" aria-label="返回全部工具"
          title="返回全部工具" hidden>${icon("left")}</button>
        <h1 id="panel-title">工作台</h1>
        <p id="shell-message" role="status" aria-live="polite"></p>
        <button type="button" class="desktop-command" data-shell="search">${
        icon("search")}<span>搜索点位与战术</span><kbd>Ctrl K</kbd></button>
      </div>`;
}

function grips() {
    const items = GRIP_DIRECTIONS.map(
        (direction) => `<div class="resize-grip resize-${direction}" data-resize="${direction}"></div>`);
    return `<div class="resize-grips" aria-hidden="true">${items.join("")}</div>`;
}

export function frameMarkup({native, theme}) {
    const root = html`<div class="desktop-root">${titlebar({
        native,
        theme
    })}
        <section id="auth-host"></section>
        <div class="desktop-layout" hidden>${sidebar()}
          <main class="desktop-main">${pagebar()}<div class="desktop-panels"></div></main>
          <button type="button" class="desktop-menu-scrim" data-shell="menu" aria-label="关闭导航"></button>
        </div></div>`;
    return native ? root + grips() : root;
}
