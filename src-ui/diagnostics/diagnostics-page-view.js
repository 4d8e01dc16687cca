// The whole diagnostics panel as markup: the heading with the panel switch, the hardware overview, the
// run with its progress, chart and metric cards, the report, the adjustments and the closing note; in a
// plain browser only the heading, the switch, the note on the client and the inert adjustments.
import {html, t} from "../i18n/i18n.js";
import {escapeHtml, icon} from "../common/ui.js";
import {DIAGNOSTICS_DURATION_MS} from "./diagnostics-analysis.js";
import {renderChart, renderMetricCards} from "./diagnostics-chart.js";
import {renderAdjustments, renderDialog, renderRecommendations} from "./diagnostics-adjust-view.js";
import {renderReport} from "./diagnostics-report-view.js";
import {renderDeviceOverview} from "./device-overview.js";
import {DEVICE_TOOLS_LABEL, deviceToolButtons} from "./device-tools-switch.js";

const STATUS = Object.freeze({
    ready: "尚未开始",
    sampling: "正在采样",
    results: "分析完成",
    partial: "采样已停止",
    error: "需要重试",
});

const STEPS = Object.freeze([
    ["重现问题", "保持平常的使用方式", "执行容易卡顿的操作"],
    ["查看线索", "结合持续负载和缺失项", "了解结果能说明什么"],
    ["调整后复测", "按需选择操作", "用同样的操作验证变化"],
]);

const disabledIf = (condition) => (condition ? " disabled" : "");

function heading() {
    return html`<header class="diagnostics-heading">
        <div><p class="diagnostics-eyebrow">设备工具</p><h1>设备诊断</h1><p class="diagnostics-lead">真实硬件配置与本机性能分析</p></div>
        <nav class="segmented diagnostics-switch" aria-label="${escapeHtml(t(DEVICE_TOOLS_LABEL))}">${
        deviceToolButtons("diagnostics")}</nav>
    </header>`;
}

const CLOSING_NOTE = "性能分析不访问游戏进程或游戏文件。结果用于辅助排查，不保证帧率提升，也不替代硬件检测。";

function closingNote() {
    return `<p class="diagnostics-closing">${icon("shield")}<span>${escapeHtml(t(CLOSING_NOTE))}</span></p>`;
}

export function renderProgress(elapsedMs) {
    const seconds = Math.min(60, Math.floor(elapsedMs / 1000));
    const share = Math.min(100, (elapsedMs / DIAGNOSTICS_DURATION_MS) * 100).toFixed(1);
    return html`<div class="diagnostics-progress" data-region="progress">
        <p class="diagnostics-progress-time"><strong>${seconds}</strong> / 60 秒</p>
        <svg class="diagnostics-progress-bar" viewBox="0 0 100 4" preserveAspectRatio="none" role="progressbar"
            aria-label="采样进度" aria-valuemin="0" aria-valuemax="60" aria-valuenow="${seconds}">
            <rect class="diagnostics-progress-track" width="100" height="4" rx="2" />
            <rect class="diagnostics-progress-fill" width="${share}" height="4" rx="2" /></svg>
    </div>`;
}

function runControls(state, idle) {
    if (state.stage === "sampling") {
        const count = state.markers.length;
        return html`<div class="diagnostics-run-actions">
            <button type="button" class="primary diagnostics-mark" data-diagnostics-action="mark"
                aria-label="${escapeHtml(t("标记卡顿 · {v0}", { v0: count }))}">${
            icon("target")}<span>刚才卡了</span></button>
            <button type="button" class="secondary" data-diagnostics-action="finish">提前结束</button>
            <button type="button" class="text-button" data-diagnostics-action="cancel">取消本轮</button>
        </div>`;
    }
    const again = state.stage !== "ready";
    const note = again && state.baseline ? html`<small>重新分析将开始新的基准记录</small>` : "";
    return html`<div class="diagnostics-run-actions">
        <button type="button" class="primary" data-diagnostics-action="start" data-needs-idle${disabledIf(!idle)}
            aria-describedby="diagnostics-run-privacy">${icon("play")}<span>${
        escapeHtml(t(again ? "重新分析" : "开始分析"))}</span></button>
        ${note}<small id="diagnostics-run-privacy">开始时才采集 · 不读取应用内容</small>
    </div>`;
}

export function renderLive(state) {
    if (state.stage !== "sampling") {
        return "";
    }
    const latest = state.samples.at(-1);
    const value = (field) => (latest?.[field] == null ? "—" : `${latest[field].toFixed(1)}%`);
    return html`<div class="diagnostics-live" data-region="live" aria-label="Windows 系统指标">
        <span>CPU 负载 <strong>${value("cpuPercent")}</strong></span>
        <span>内存压力 <strong>${value("memoryPercent")}</strong></span>
    </div>`;
}

function intro(state) {
    if (state.stage === "sampling") {
        return html`<div class="diagnostics-run-intro">
            <p class="diagnostics-eyebrow">${escapeHtml(t(state.isRetest ? "复测进行中" : "采样进行中"))}</p>
            <h2>让卡顿留下线索</h2>
            <p>持续采样 60 秒。感到卡顿时，回来点一下“刚才卡了”，在趋势中留下标记。</p>
            <p class="diagnostics-note">照常使用电脑 · 约每秒读取一次；离开此页或窗口隐藏后停止采样</p>
        </div>`;
    }
    const steps = STEPS
                      .map(([title, first, second], index) => html`<li><span class="diagnostics-step-number">${
                               index + 1}</span><div><strong>${escapeHtml(t(title))}</strong><small>${
                               escapeHtml(t(first))} · ${escapeHtml(t(second))}</small></div></li>`)
                      .join("");
    const failed = state.stage === "error" ? html`<p class="diagnostics-eyebrow">暂时无法读取</p>`
        : state.stage === "partial"        ? html`<p class="diagnostics-eyebrow">本次采样未完成</p>`
                                           : html`<p class="diagnostics-eyebrow">本机性能分析</p>`;
    return html`<div class="diagnostics-run-intro">${failed}
        <h2>找到卡顿线索<br />再做调整</h2>
        <p>记录一分钟的真实负载，找到值得检查的线索。</p>
        <ol class="diagnostics-steps">${steps}</ol>
        <p class="diagnostics-note">只在你开始分析后采样，后台不会持续运行</p>
    </div>`;
}

function runSection(state, idle) {
    const sampling = state.stage === "sampling";
    const status = html`<span class="diagnostics-status" data-stage="${state.stage}">${
        escapeHtml(t(STATUS[state.stage]))}</span>`;
    return html`<section class="diagnostics-run" aria-label="记录 60 秒负载，寻找卡顿线索" data-stage="${state.stage}">
        <header class="diagnostics-run-head">${intro(state)}<div class="diagnostics-run-side">${status}
            ${sampling ? renderProgress(state.elapsedMs) : ""}${runControls(state, idle)}</div></header>
        ${renderMetricCards({
        samples: state.samples,
        report: state.report,
        sampling
    })}
        ${renderChart({
        samples: state.samples,
        markers: state.markers,
        metric: state.chartMetric,
        sampling
    })}
    </section>`;
}

function browserNotice() {
    return html`<section class="diagnostics-browser-note" role="note">${icon("monitor")}<div>
        <h2>在 Windows 客户端中分析设备</h2>
        <p>浏览器无法读取完整的系统性能指标。请在Kavrion桌面客户端登录后使用设备诊断。</p></div></section>`;
}

// view: {native, idle, motionOn, selected, dialog, announcement}
export function renderDiagnosticsPage(state, view) {
    if (!view.native) {
        return `${heading()}${browserNotice()}${renderAdjustments(state, view)}`;
    }
    const sampling = state.stage === "sampling";
    const share = html`<button type="button" class="secondary device-overview-refresh" data-diagnostics-action="share"
        data-needs-idle${disabledIf(!view.idle)}>${icon("image")}<span>分享外设</span></button>`;
    const overview = renderDeviceOverview({
        inventory: state.inventory,
        state: state.inventoryState,
        error: state.inventoryError,
        desktopPreview: state.desktopPreview,
        previewState: state.previewState,
        compact: state.stage !== "ready",
        actionsMarkup: share,
        liveMarkup: renderLive(state),
    });
    return `${heading()}${overview}${runSection(state, view.idle)}${renderReport(state, view.idle)}${
        sampling ? "" : renderRecommendations(state, view)}${renderAdjustments(state, view)}${closingNote()}${
        renderDialog(
            view.dialog, state)}<p class="diagnostics-announcer" aria-live="polite" data-diagnostics-announcer>${
        escapeHtml(view.announcement)}</p>`;
}
