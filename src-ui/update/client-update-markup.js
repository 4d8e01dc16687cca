// The update section of the settings view, drawn whole from the page copy of the update state.
import {
    BUTTON_TEXTS, CURRENT_VERSION, ERROR_TEXTS, NEW_VERSION, NOTES_TITLE, OTHER_ERROR, OUTSIDE_CLIENT, RESTART_NOTE,
    SECTION_TITLE, STAGE_TEXTS
} from "./client-update-messages.js";
import {t} from "../i18n/i18n.js";
import {escapeHtml} from "../common/ui.js";

export const BUSY_STAGES = Object.freeze(["checking", "downloading", "installing"]);
const MEBIBYTE = 1048576;

const text = (source, params) => escapeHtml(t(source, params));

// Whole percent of the download, clamped to 0..100; null without a total.
export function updateProgress(downloadedBytes, totalBytes) {
    if (!(typeof totalBytes === "number" && totalBytes > 0)) {
        return null;
    }
    const percent = Math.floor((Math.max(0, Number(downloadedBytes) || 0) / totalBytes) * 100);
    return Math.min(100, Math.max(0, percent));
}

function isInstallRetry(update) {
    return update.stage === "ready" || (update.stage === "error" && update.failedAction === "install");
}

function statusText(update, native) {
    if (!native) {
        return OUTSIDE_CLIENT;
    }
    if (update.stage === "error") {
        return ERROR_TEXTS[update.errorCode] ?? OTHER_ERROR;
    }
    return STAGE_TEXTS[update.stage];
}

// The buttons as [name, text key, primary], secondary first.
function buttons(update, confirmInstall) {
    if (confirmInstall) {
        return [["cancel-install", "cancel-install", false], ["confirm-install", "confirm-install", true]];
    }
    if (update.stage === "available") {
        return [["later", "later", false], ["download", "download", true]];
    }
    if (isInstallRetry(update)) {
        return [["later", "later", false], ["install", "install", true]];
    }
    if (update.stage === "error" && update.failedAction === "download") {
        return [["download", "redownload", true]];
    }
    if (update.stage === "downloading" || update.stage === "installing") {
        return [];
    }
    return [["check", update.stage === "error" ? "retry" : "check", false]];
}

function buttonMarkup([name, key, primary], disabled) {
    return `<button type="button" class="${primary ? "primary" : "secondary"}" data-client-update="${name}"${
        disabled ? " disabled" : ""}>${text(BUTTON_TEXTS[key])}</button>`;
}

function progressMarkup(update) {
    const percent = updateProgress(update.downloadedBytes, update.totalBytes);
    const label = percent === null ? `${(update.downloadedBytes / MEBIBYTE).toFixed(1)} MB` : `${percent}%`;
    const value = percent === null ? "" : ` value="${percent}"`;
    return `<div class="client-update-progress"><progress max="100"${value}></progress><span>${
        escapeHtml(label)}</span></div>`;
}

// The section for the page copy `update`; `native` is false in a plain browser.
export function updateSettingsMarkup({ update, native, pending = false, confirmInstall = false }) {
    const disabled = pending || BUSY_STAGES.includes(update.stage) || !native;
    const current = text(CURRENT_VERSION, { version: update.currentVersion });
    const title = update.version ? text(NEW_VERSION, { version: update.version }) : current;
    const parts = [
        `<strong>${title}</strong>`,
        `<p class="client-update-status" role="status" aria-live="polite">${text(statusText(update, native))}</p>`,
    ];
    if (update.version) {
        parts.push(`<p>${current}</p>`);
    }
    if (update.stage === "downloading") {
        parts.push(progressMarkup(update));
    }
    if (update.stage === "ready" || update.stage === "installing" || confirmInstall) {
        parts.push(`<p class="client-update-note">${text(RESTART_NOTE)}</p>`);
    }
    if (update.notes) {
        parts.push(`<details class="client-update-notes"><summary>${text(NOTES_TITLE)}</summary><pre>${
            escapeHtml(update.notes)}</pre></details>`);
    }
    const actions = buttons(update, confirmInstall).map((button) => buttonMarkup(button, disabled)).join("");
    return `<section class="settings-section client-update" data-client-update-section><h2>${
        text(SECTION_TITLE)}</h2><div class="settings-card client-update-card" data-stage="${
        escapeHtml(update.stage)}"><div class="settings-row"><div>${parts.join("")}</div><div class="client-update-actions">${
        actions}</div></div></div></section>`;
}
