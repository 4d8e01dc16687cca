// The drawn monitor with the current wallpaper and the computer's name, in its loading, ready and
// unavailable forms. Markup only; the page replaces the element marked data-desktop-preview when the
// preview alone changes. The sweep line inside the screen is shown and moved by the style sheet while
// the panel's root says a run is going.
import {html, t} from "../i18n/i18n.js";
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";
import {escapeHtml, icon} from "../common/ui.js";

const NAMED_COMPUTER = "{v0} 的电脑";
const UNNAMED_COMPUTER = "我的电脑";
const SOURCES = Object.freeze({ "wallpaper-engine": "Wallpaper Engine 壁纸预览", windows: "Windows 桌面壁纸" });
const READY_LINE = "{v0} · 仅本机可见";
const NO_REASON = "仍可正常分析设备性能";

// The form drawn for a preview state: "idle" and "loading" draw the loading form; "ready" needs a
// ready wallpaper as well.
function formOf(preview, state) {
    if (state === "idle" || state === "loading") {
        return "loading";
    }
    return state === "ready" && preview?.wallpaper?.status === "ready" ? "ready" : "unavailable";
}

function screen(form, wallpaper) {
    if (form === "ready") {
        return html`<img class="desktop-card-image" src="${escapeHtml(wallpaper.dataUrl)}"
            width="${wallpaper.width}" height="${wallpaper.height}" alt="当前壁纸的静态预览" />`;
    }
    if (form === "loading") {
        return html`<div class="desktop-card-placeholder"><strong>正在读取桌面壁纸</strong>
            <span>仅在此设备显示</span></div>`;
    }
    const reason = escapeHtml(wallpaper?.reason ? diagnosticDetail(wallpaper.reason) : t(NO_REASON));
    return html`<div class="desktop-card-placeholder">${icon("image")}<strong>暂未获取桌面壁纸</strong>
        <span title="${reason}">${reason}</span></div>`;
}

function identityLine(form, wallpaper) {
    if (form === "ready") {
        return t(READY_LINE, { v0: t(SOURCES[wallpaper.source] ?? SOURCES.windows) });
    }
    return t(form === "loading" ? "本机信息读取中" : "本机设备");
}

// preview: a normalised desktop preview or null; state: "idle", "loading", "ready" or "unavailable".
export function renderDesktopPreview(preview, state) {
    const form = formOf(preview, state);
    const wallpaper = preview?.wallpaper ?? null;
    const name = preview?.deviceName ? t(NAMED_COMPUTER, { v0: preview.deviceName }) : t(UNNAMED_COMPUTER);
    const label = escapeHtml(name);
    return html`<figure class="desktop-card" data-desktop-preview data-preview-state="${form}"
        aria-label="${label}的桌面壁纸预览">
        <div class="desktop-card-monitor">
            <div class="desktop-card-screen">${screen(form, wallpaper)}
                <span class="desktop-card-sweep" aria-hidden="true"></span></div>
            <span class="desktop-card-stand" aria-hidden="true"></span>
        </div>
        <figcaption class="desktop-card-identity"><strong title="${label}">${label}</strong>
            <span>${escapeHtml(identityLine(form, wallpaper))}</span></figcaption>
    </figure>`;
}
