// The settings section of the desktop capabilities: quick-open shortcut, staying in the tray, quitting.
// It only builds markup; the frame's delegated click handling acts on the data-action markers.
import {html} from "../i18n/i18n.js";
import "../i18n/i18n-shell-messages.js";
import {escapeHtml} from "../common/ui.js";

// The native side's warning texts are shown as they came, escaped and untranslated.
function warning(text, native) {
    return native && text ? `<p class="settings-warning">${escapeHtml(text)}</p>` : "";
}

function switchControl({ name, action, checked, disabled }) {
    const state = disabled ? " disabled" : "";
    return html`<button type="button" class="switch" role="switch" aria-label="${name}" aria-checked="${checked}"
        data-action="${action}"${state}><span></span></button>`;
}

function row(title, text, extra, control) {
    return html`<div class="settings-row"><div><b>${title}</b><p>${text}</p>${extra}</div>${control}</div>`;
}

export function desktopSettings(state, native) {
    const device = state?.device ?? null;
    const quickOpen = row(
        html`系统快捷唤起`,
        html`按 Ctrl + Alt + Space 叫出Kavrion并搜索`,
        warning(device?.shortcutError, native),
        switchControl({
            name: html`系统快捷唤起`,
            action: "quick-open-toggle",
            checked: device?.quickOpenEnabled === true,
            disabled: !native || !device,
        }),
    );
    const tray = row(
        html`关闭窗口后留在托盘`,
        html`保留当前工作区 从托盘或快捷键快速回来`,
        warning(device?.trayError, native),
        switchControl({
            name: html`关闭窗口后留在托盘`,
            action: "tray-toggle",
            checked: device?.stayInTray === true,
            disabled: !native || device?.trayAvailable !== true,
        }),
    );
    const quitState = native ? "" : " disabled";
    const quit = row(
        html`退出Kavrion`,
        html`结束后台运行 下次启动恢复工作区入口`,
        "",
        html`<button type="button" class="text-button" data-action="quit-app"${quitState}>完全退出</button>`,
    );
    const previewNote = native ? "" : html`<p class="quiet-box">系统快捷键和托盘在 Windows 安装版中可用</p>`;
    return html`<section class="settings-section"><h2>桌面能力</h2>
        <div class="settings-card">${quickOpen}${tray}${quit}</div>${previewNote}</section>`;
}
