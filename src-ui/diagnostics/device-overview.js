// The hardware overview at the top of the diagnostics panel: six cards (processor, memory, graphics,
// display, system drive, operating system) around the drawn monitor with the desktop preview, the
// read state and the notes on what could not be read. Markup only; the page inserts its own actions
// and live values, and acts on the data-diagnostics-action markers.
import {getLocale, html, t} from "../i18n/i18n.js";
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";
import {escapeHtml, icon} from "../common/ui.js";
import {formatBytes} from "./diagnostics-analysis.js";
import {renderDesktopPreview} from "./desktop-card.js";

export {normalizeDesktopPreview, normalizeDeviceInventory} from "./device-replies.js";
export {renderDesktopPreview};

const MISSING_VALUE = "未提供";
const MISSING_DETAIL = "Windows 暂未提供此项信息";
const SYSTEM_DRIVE = "系统盘";
const JOINER = " · ";
const REFRESH_DECIMALS = 2;

const CAPTIONS = Object.freeze({
    loading: "正在读取 Windows 提供的本机信息",
    error: "硬件信息暂未读取",
    captured: "{v0} 读取 · 仅保留在本次会话",
    session: "本次会话 · 部分信息可能未提供",
});
const ERROR_FALLBACK = "无法读取硬件配置，请重试。";

// Each card's label and icon, in reading order: the first three stand left of the monitor.
const CARDS = Object.freeze([
    { id: "cpu", label: "处理器", icon: "activity" },
    { id: "memory", label: "内存", icon: "layers" },
    { id: "gpu", label: "显卡", icon: "image" },
    { id: "display", label: "显示器", icon: "monitor" },
    { id: "drive", label: "系统盘", icon: "folder" },
    { id: "os", label: "操作系统", icon: "grid" },
]);
const CARDS_BEFORE_MONITOR = 3;

// Texts of one card: its value and its detail, either null when missing.
const CONTENTS = Object.freeze({
    cpu: (inventory) => {
        const { name, logicalProcessors } = inventory.cpu;
        const detail = logicalProcessors === null ? t("逻辑处理器数量未提供")
                                                  : t("{v0} 个逻辑处理器", { v0: logicalProcessors });
        return { value: name, detail };
    },
    memory: (inventory) => {
        const total = inventory.memory.totalBytes;
        if (total === null) {
            return { value: null, detail: t("容量未提供") };
        }
        return { value: formatBytes(total), detail: t("系统识别的物理内存") };
    },
    gpu: (inventory) => {
        const [first, ...others] = inventory.gpus;
        const detail = others.length > 0 ? others.map((gpu) => gpu.name).join(JOINER)
            : first                      ? t("Windows 已识别的图形适配器")
                                         : null;
        return { value: first?.name ?? null, detail };
    },
    display: (inventory) => {
        const { displays } = inventory;
        const shown = displays.find((display) => display.isPrimary) ?? displays[0];
        if (!shown) {
            return { value: null, detail: null };
        }
        return { value: shown.name, detail: displayDetail(shown, displays.length) };
    },
    drive: (inventory) => {
        const { label, totalBytes, freeBytes } = inventory.systemDrive;
        const name = label ?? t(SYSTEM_DRIVE);
        return {
            value: totalBytes === null ? name : `${name} ${formatBytes(totalBytes)}`,
            detail: freeBytes === null ? t("可用空间未提供") : t("可用 {v0}", { v0: formatBytes(freeBytes) }),
        };
    },
    os: (inventory) => {
        const { name, version, architecture } = inventory.os;
        const detail = [version, architecture].filter((part) => part !== null).join(JOINER);
        return { value: name, detail: detail || null };
    },
});

// 59.94 stays 59.94, 60 is 60, 143.856 is 143.86.
function refreshRate(hz) {
    const factor = 10 ** REFRESH_DECIMALS;
    return `${Math.round(hz * factor) / factor} Hz`;
}

function displayDetail(display, count) {
    const parts = [
        display.width !== null && display.height !== null ? `${display.width} × ${display.height}` : t("分辨率未提供"),
        display.refreshHz === null ? t("刷新率未提供") : refreshRate(display.refreshHz),
    ];
    if (count > 1) {
        parts.push(t("共 {v0} 个显示器", { v0: count }));
    } else if (display.isPrimary) {
        parts.push(t("主显示器"));
    }
    return parts.join(JOINER);
}

// A card's line, cut after a few lines (the names are the machine's); the whole text is in the title.
function cardLine(className, text) {
    const escaped = escapeHtml(text);
    return `<p class="${className}" title="${escaped}">${escaped}</p>`;
}

function card({ id, label, icon: iconName }, contents) {
    const body = contents
        ? `${cardLine("device-card-value", contents.value ?? t(MISSING_VALUE))}
            ${cardLine("device-card-detail", contents.detail ?? t(MISSING_DETAIL))}`
        : html`<span class="device-card-skeleton" role="img" aria-label="正在读取"><span></span><span></span></span>`;
    return `<article class="device-card" data-device-card="${id}"${contents ? "" : ' aria-busy="true"'}>
        <span class="device-card-icon">${icon(iconName)}</span>
        <div class="device-card-text"><h3 class="device-card-label">${escapeHtml(t(label))}</h3>${body}</div>
    </article>`;
}

function caption(inventory, state) {
    if (state === "loading") {
        return t(CAPTIONS.loading);
    }
    if (state === "error") {
        return t(CAPTIONS.error);
    }
    if (inventory?.capturedAtMs) {
        const time = new Intl.DateTimeFormat(getLocale(), { hour: "2-digit", minute: "2-digit" })
                         .format(new Date(inventory.capturedAtMs));
        return t(CAPTIONS.captured, { v0: time });
    }
    return t(CAPTIONS.session);
}

function refreshButton(failed) {
    return failed
        ? html`<button type="button" class="secondary device-overview-refresh" data-diagnostics-action="refresh"
            aria-label="重新读取硬件配置">${icon("refresh")}<span>重新读取</span></button>`
        : html`<button type="button" class="secondary device-overview-refresh" data-diagnostics-action="refresh"
            aria-label="刷新硬件配置">${icon("refresh")}<span>刷新配置</span></button>`;
}

function issuesSection(issues) {
    if (!issues?.length) {
        return "";
    }
    const items = issues.map((issue) => `<li>${escapeHtml(diagnosticDetail(issue))}</li>`).join("");
    return html`<details class="device-overview-issues"><summary>部分配置读取说明</summary><ul>${items}</ul></details>`;
}

// state: "idle", "loading", "ready" or "error"; error: the native text of a failed read; compact once a
// run has started. actionsMarkup and liveMarkup are markup the page built.
export function renderDeviceOverview({
    inventory = null,
    state = "idle",
    error = "",
    desktopPreview = null,
    previewState = "idle",
    compact = false,
    actionsMarkup = "",
    liveMarkup = "",
} = {}) {
    const loading = state === "loading";
    const failed = state === "error";
    const cards = CARDS.map((kind) => card(kind, loading ? null : inventory ? CONTENTS[kind.id](inventory) : {}));
    const notice = failed ? `<p class="device-overview-notice" role="alert">${icon("alert")}<span>${
                       escapeHtml(error ? diagnosticDetail(error) : t(ERROR_FALLBACK))}</span></p>`
                          : "";
    return html`<section class="device-overview${compact ? " is-compact" : ""}" data-inventory-state="${
        escapeHtml(state)}">
        <header class="device-overview-head">
            <div><h2>硬件配置</h2><p class="device-overview-caption">${escapeHtml(caption(inventory, state))}</p></div>
            <div class="device-overview-actions">${refreshButton(failed)}${actionsMarkup}</div>
        </header>
        ${notice}
        <div class="device-overview-body">
            <div class="device-overview-cards">${cards.slice(0, CARDS_BEFORE_MONITOR).join("")}</div>
            ${renderDesktopPreview(desktopPreview, previewState)}
            <div class="device-overview-cards">${cards.slice(CARDS_BEFORE_MONITOR).join("")}</div>
        </div>
        ${liveMarkup}
        ${loading ? "" : issuesSection(inventory?.issues)}
    </section>`;
}
