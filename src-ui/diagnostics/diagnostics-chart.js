// The run's trend chart and its metric cards. The chart is an SVG drawing of 800 × 160 units: time
// runs left to right over the run's 60 seconds, the chosen metric bottom to top, the line breaks where
// a reading is missing or the samples are far apart, and the stutter marks stand as vertical lines.
import {html, t} from "../i18n/i18n.js";
import {escapeHtml} from "../common/ui.js";
import {DIAGNOSTICS_DURATION_MS, formatBytes} from "./diagnostics-analysis.js";

const WIDTH = 800;
const HEIGHT = 160;
const BASELINE_Y = 150;
const PLOT_HEIGHT = 132;
const TOP_Y = BASELINE_Y - PLOT_HEIGHT;
const GAP_MS = 3500;
const PERCENT_MAX = 100;
const LATENCY_FLOOR = 50;
const DECIMALS = 1;
const SYSTEM_DRIVE = "系统盘";

// The metrics the chart can draw, in the order of its switch.
export const CHART_METRICS = Object.freeze([
    {id: "cpuPercent", label: "CPU 占用率", unit: "%"},
    {id: "memoryPercent", label: "内存占用率", unit: "%"},
    {id: "diskLatencyMs", label: "磁盘响应时间", unit: " ms"},
]);

const round = (value) => Math.round(value * 10) / 10;

function scaleMax(metric, values) {
    return metric === "diskLatencyMs" ? Math.max(LATENCY_FLOOR, ...values) : PERCENT_MAX;
}

function chartX(elapsedMs) {
    return round(Math.min(WIDTH, Math.max(0, (elapsedMs / DIAGNOSTICS_DURATION_MS) * WIDTH)));
}

function chartY(value, max) {
    return round(BASELINE_Y - Math.min(1, value / max) * PLOT_HEIGHT);
}

// The polyline pieces (each a list of [x, y]), the marker positions and the last usable point.
export function chartGeometry(samples, markers, metric) {
    const start = samples[0]?.timestampMs ?? 0;
    const max = scaleMax(metric, samples.map((sample) => sample[metric]).filter((value) => value !== null));
    const pieces = [];
    let piece = [];
    let previousTime = null;
    for (const sample of samples) {
        const value = sample[metric];
        const apart = previousTime !== null && sample.timestampMs - previousTime > GAP_MS;
        if ((value === null || apart) && piece.length > 0) {
            pieces.push(piece);
            piece = [];
        }
        if (value !== null) {
            piece.push([chartX(sample.timestampMs - start), chartY(value, max)]);
        }
        previousTime = sample.timestampMs;
    }
    if (piece.length > 0) {
        pieces.push(piece);
    }
    return { pieces, markers: markers.map(chartX), last: pieces.at(-1)?.at(-1) ?? null };
}

function pathOf(piece) {
    return piece.map(([x, y], index) => `${index === 0 ? "M" : "L"}${x} ${y}`).join(" ");
}

// samples: normalised samples of the run; markers: their times in ms since the start.
export function renderChart({samples, markers, metric, sampling}) {
    const { pieces, markers: lines, last } = chartGeometry(samples, markers, metric);
    const chosen = CHART_METRICS.find((entry) => entry.id === metric) ?? CHART_METRICS[0];
    const switches
        = CHART_METRICS
              .map((entry) => `<button type="button" data-diagnostics-action="metric" data-metric="${entry.id}"
        aria-pressed="${entry.id === chosen.id}">${escapeHtml(t(entry.label))}</button>`)
              .join("");
    const empty = samples.length === 0 ? `<p class="diagnostics-chart-empty">${
                      escapeHtml(t(sampling ? "正在等待有效读数" : "采样开始后，资源变化会显示在这里"))}</p>`
                                       : "";
    const drawing = [
        ...[TOP_Y, (TOP_Y + BASELINE_Y) / 2, BASELINE_Y].map(
            (y) => `<line class="diagnostics-chart-grid" x1="0" x2="${WIDTH}" y1="${y}" y2="${y}" />`),
        ...lines.map(
            (x) => `<line class="diagnostics-chart-marker" x1="${x}" x2="${x}" y1="${TOP_Y}" y2="${BASELINE_Y}" />`),
        ...pieces.map((piece) => `<path class="diagnostics-chart-line" d="${pathOf(piece)}" />`),
        last ? `<circle class="diagnostics-chart-dot" cx="${last[0]}" cy="${last[1]}" r="4" />` : "",
    ].join("");
    return html`<section class="diagnostics-chart" data-region="chart">
        <header class="diagnostics-chart-head">
            <div><h3>${escapeHtml(t(chosen.label))}</h3><p>随采样时间变化；空缺处表示缺失读数</p></div>
            <div class="segmented" role="group" aria-label="趋势指标">${switches}</div>
        </header>
        <div class="diagnostics-chart-frame">
            <svg class="diagnostics-chart-drawing" viewBox="0 0 ${WIDTH} ${HEIGHT}" preserveAspectRatio="none"
                role="img" aria-label="${escapeHtml(t(chosen.label))}">${drawing}</svg>
            ${empty}
        </div>
        <div class="diagnostics-chart-axis" aria-hidden="true"><span>0 秒</span><span>30 秒</span><span>60 秒</span></div>
        <p class="diagnostics-chart-note">折线仅显示有效读数；竖线为你标记的卡顿时刻</p>
    </section>`;
}

function metricValue(value, unit) {
    return value === null || value === undefined ? null : `${value.toFixed(DECIMALS)}${unit}`;
}

// What each card shows: the run's means once there is a report, the latest readings while sampling.
function readings({ samples, report, sampling }) {
    if (report && !sampling) {
        return { mode: "平均", value: (metric) => report.metrics[metric]?.mean ?? null, drive: report.lastDrive };
    }
    const latest = samples.at(-1) ?? null;
    return {
        mode: "当前",
        value: (metric) => latest?.[metric] ?? null,
        drive: samples.findLast((sample) => sample.systemDrive !== null)?.systemDrive ?? null,
    };
}

const METRIC_CARDS = Object.freeze([
    { id: "cpuPercent", label: "CPU", detail: "处理器总占用率", waiting: "开始后读取处理器总占用", unit: "%" },
    { id: "memoryPercent", label: "内存", detail: "物理内存占用率", waiting: "等待采样", unit: "%" },
    { id: "diskLatencyMs", label: "磁盘响应", detail: "所有磁盘平均读写延迟", waiting: "等待采样", unit: " ms" },
]);

// One line under the value, cut with an ellipsis where it is longer (the drive's label is the
// machine's, some translations run long); the whole line is in the title.
function metricLine(kind, line) {
    const text = escapeHtml(line);
    return `<p class="diagnostics-metric-${kind}" title="${text}">${text}</p>`;
}

function metricCard(card, shown, started) {
    const value = metricValue(shown.value(card.id), card.unit);
    const detail = !started ? t(card.waiting) : value === null ? t("本机暂未提供此指标") : t(card.detail);
    return `<article class="diagnostics-metric" data-metric-card="${card.id}">
        <p class="diagnostics-metric-label">${escapeHtml(t(card.label))}${
        started ? ` · ${escapeHtml(t(shown.mode))}` : ""}</p>
        <p class="diagnostics-metric-value">${escapeHtml(value ?? "—")}</p>
        ${metricLine("detail", detail)}
    </article>`;
}

// The card's title already names the system drive: a drive without a label of its own shows its size alone.
function driveDetail(drive) {
    const total = formatBytes(drive.totalBytes);
    return drive.label === SYSTEM_DRIVE ? t("总容量 {v0}", { v0: total })
                                        : t("{v0} · 总容量 {v1}", { v0: drive.label, v1: total });
}

const DRIVE_NOTE = "不会自动清理文件";

function driveCard(drive, started) {
    const value = drive ? `${t("可用")} ${formatBytes(drive.freeBytes)}` : "—";
    const detail = drive ? driveDetail(drive) : t(started ? "本机暂未提供此指标" : "等待采样");
    return html`<article class="diagnostics-metric" data-metric-card="systemDrive">
        <p class="diagnostics-metric-label">系统盘空间${drive ? ` · ${escapeHtml(t("末次"))}` : ""}</p>
        <p class="diagnostics-metric-value">${escapeHtml(value)}</p>
        ${metricLine("detail", detail)}
        ${metricLine("note", t(DRIVE_NOTE))}
    </article>`;
}

export function renderMetricCards({samples, report, sampling}) {
    const started = sampling || report !== null;
    const shown = readings({ samples, report, sampling });
    return `<div class="diagnostics-metrics" data-region="metrics" role="group" aria-label="${
        escapeHtml(t("设备性能数据"))}">${METRIC_CARDS.map((card) => metricCard(card, shown, started)).join("")}${
        driveCard(shown.drive, started)}</div>`;
}
