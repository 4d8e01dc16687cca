// Turns the resource samples of one performance run into a report: cleaned samples, statistics per
// metric, whether the run is complete enough to judge, the findings with their evidence, what could not
// be judged, and the comparison of a baseline run with a retest. Pure: arrays and options in, plain
// objects out; every text goes through t() and so follows the current language.
import {t} from "../i18n/i18n.js";
import "../i18n/i18n-diagnostics-messages.js";
import {GIB, formatBytes, normalizeDiagnosticSample} from "./diagnostics-samples.js";
import {finite} from "./diagnostics-values.js";

export {formatBytes, normalizeDiagnosticSample};

export const DIAGNOSTICS_DURATION_MS = 60000;
export const POWER_SAVER_ID = "a1841308-3541-4fab-bc81-f71556f20b4a";

const METRICS = Object.freeze(["cpuPercent", "memoryPercent", "pagesInputPerSec", "diskLatencyMs", "diskQueueLength"]);
// One sample a second is full coverage.
const SAMPLES_PER_SECOND_MS = 1000;
const GAP_MS = 3500;
const COMPLETE_SPAN_SHARE = 0.8;
const COVERAGE_NEEDED = 0.75;
const TRUSTED_COUNT = 30;
const MARKER_LIMIT = 60;
const COMPARABLE_ELAPSED_MS = 5000;

// Shares are compared as whole-number ratios (count × den ≥ total × num) so that 36 of 60 is exactly 60 %.
const CPU_RULE = Object.freeze({ high: 90, share: [6, 10] });
const JOINT_MINIMUM = 15;
const MEMORY_RULE = Object.freeze({ limits: { memoryPercent: 92, pagesInputPerSec: 20 }, share: [3, 10] });
const DISK_RULE = Object.freeze({ limits: { diskLatencyMs: 40, diskQueueLength: 1 }, share: [4, 10] });
const SPACE_RULE = Object.freeze({ freeBytes: 10 * GIB, share: 0.05 });

const TEXTS = Object.freeze({
    cpu: {
        title: "CPU 持续处于高负载",
        summary: "处理器繁忙可能让其他操作等待。单凭总占用率还不能定位到具体应用。",
        evidence: "{v0} / {v1} 次有效采样达到 90% 以上；平均 {v2}%。",
        advice: "先减少同时进行的大型任务，再以相同操作复测。",
        rule: "完整采样中，至少 60% 的有效 CPU 读数 ≥ 90%。",
    },
    memory: {
        title: "内存压力与磁盘换页同时出现",
        summary: "可用内存较少时，Windows 正在从磁盘调入内存页。这可能与卡顿有关，也可能包含正常的文件读取。",
        evidence: "{v0} 次采样同时出现内存占用 ≥ 92% 和调入速率 ≥ 20 页/秒。",
        advice: "保存工作后，手动关闭暂时不用的应用，再复测。",
        rule: "至少 15 次联合观测，且占联合有效采样的 30% 以上。",
    },
    disk: {
        title: "磁盘响应较慢并伴随排队",
        summary: "采样期间多次出现较长的磁盘响应时间。备份、下载或大量文件操作都可能造成这种现象。",
        evidence: "{v0} 次采样同时出现响应时间 ≥ 40 ms 和队列长度 ≥ 1。",
        advice: "避开大量文件读写后复测。持续出现时，再进一步检查磁盘状态。",
        rule: "至少 15 次联合观测，且占联合有效采样的 40% 以上。不同硬盘的正常范围存在差异。",
    },
    space: {
        title: "系统盘可用空间偏少",
        summary: "较少的空闲空间可能影响系统更新、缓存和临时文件写入；这项检查不能单独解释卡顿。",
        evidence: "{v0} 剩余 {v1}，占总容量 {v2}%。",
        advice: "打开 Windows 存储设置，先检查占用，再自行选择清理内容。",
        rule: "可用空间 < 10 GB，或占总容量 < 5%。",
    },
    power: {
        title: "当前使用 Windows 节能计划",
        summaryOnAc: "接通电源时，可以尝试平衡计划，并复测相同操作。",
        summaryOffAc: "节能计划有助于延长续航。接通电源后，才能在这里尝试平衡计划。",
        evidence: "当前计划：{v0}；{v1}。",
        advice: "切换可能增加耗电、发热和风扇噪音，不保证提升帧率。",
        unnamedPlan: "节能",
        // By the mains state as text: true, false, or null when it was not read.
        supply: { "true": "已接通电源", "false": "使用电池", "null": "供电状态未读取" },
    },
});

// What could not be judged, in report order, each with the metrics it needs.
const MISSING = Object.freeze([
    ["CPU", ["cpuPercent"]],
    ["内存", ["memoryPercent"]],
    ["换页", ["pagesInputPerSec"]],
    ["磁盘响应", ["diskLatencyMs", "diskQueueLength"]],
]);

const HEADLINES = Object.freeze({
    incomplete: "采样尚不完整",
    attention: "发现 {v0} 项值得检查的线索",
    missing: "部分指标暂时无法判断",
    clear: "这次未观察到持续资源压力",
});

const COMPARISON_ROWS = Object.freeze([
    { metric: "cpuPercent", label: "CPU 平均占用", unit: "%" },
    { metric: "memoryPercent", label: "内存平均占用", unit: "%" },
    { metric: "diskLatencyMs", label: "磁盘平均响应", unit: "ms" },
    { metric: "pagesInputPerSec", label: "平均内存调入", unit: "页/秒" },
]);
const COMPARISON_PRECISION = 1;
const COMPARISON_REASONS = Object.freeze({
    unmatched: "需要两次时长一致的完整采样，才能对比。",
    available: "占用率变化不等于速度提升。请结合相同操作下的实际感受判断。",
    nothingShared: "两次采样没有足够的共同有效指标。",
});

const SYSTEM_DRIVE = "系统盘";

function atLeastShare(count, total, [numerator, denominator]) {
    return count * denominator >= total * numerator;
}

// Samples in input order, each kept only when its time is later than the one kept before it.
function cleanSamples(rawSamples) {
    const samples = [];
    for (const raw of Array.isArray(rawSamples) ? rawSamples : []) {
        const sample = normalizeDiagnosticSample(raw);
        if (sample && (samples.length === 0 || sample.timestampMs > samples.at(-1).timestampMs)) {
            samples.push(sample);
        }
    }
    return samples;
}

function metricStatistics(samples, metric) {
    const values = samples.map((sample) => sample[metric]).filter((value) => value !== null);
    const count = values.length;
    return {
        count,
        mean: count === 0 ? null : values.reduce((sum, value) => sum + value, 0) / count,
        peak: count === 0 ? null : values.reduce((peak, value) => Math.max(peak, value)),
        coverage: count / Math.max(1, samples.length),
    };
}

function finding(id, severity, texts, fields) {
    return { id, severity, title: t(texts.title), ...fields };
}

function cpuFinding(samples, isTrusted) {
    if (!isTrusted("cpuPercent")) {
        return null;
    }
    const values = samples.map((sample) => sample.cpuPercent).filter((value) => value !== null);
    const high = values.filter((value) => value >= CPU_RULE.high).length;
    if (!atLeastShare(high, values.length, CPU_RULE.share)) {
        return null;
    }
    const mean = values.reduce((sum, value) => sum + value, 0) / values.length;
    const texts = TEXTS.cpu;
    return finding("cpu", "attention", texts, {
        summary: t(texts.summary),
        evidence: t(texts.evidence, { v0: high, v1: values.length, v2: Math.round(mean) }),
        advice: t(texts.advice),
        rule: t(texts.rule),
    });
}

// A finding that needs two metrics at once: how many of the samples holding both reach both limits.
function jointFinding(id, samples, isTrusted, rule) {
    const limits = Object.entries(rule.limits);
    if (!limits.every(([metric]) => isTrusted(metric))) {
        return null;
    }
    const joint = samples.filter((sample) => limits.every(([metric]) => sample[metric] !== null));
    const hits = joint.filter((sample) => limits.every(([metric, limit]) => sample[metric] >= limit)).length;
    if (hits < JOINT_MINIMUM || !atLeastShare(hits, Math.max(1, joint.length), rule.share)) {
        return null;
    }
    const texts = TEXTS[id];
    return finding(id, "attention", texts, {
        summary: t(texts.summary),
        evidence: t(texts.evidence, { v0: hits }),
        advice: t(texts.advice),
        rule: t(texts.rule),
    });
}

// The fallback name of the drive is one of the catalogue's own texts; a drive's real label is not.
function driveLabel(label) {
    return label === SYSTEM_DRIVE ? t(SYSTEM_DRIVE) : label;
}

function spaceFinding(drive) {
    if (!drive) {
        return null;
    }
    const share = drive.freeBytes / drive.totalBytes;
    if (drive.freeBytes >= SPACE_RULE.freeBytes && share >= SPACE_RULE.share) {
        return null;
    }
    const texts = TEXTS.space;
    return finding("space", "attention", texts, {
        summary: t(texts.summary),
        evidence: t(texts.evidence,
            { v0: driveLabel(drive.label), v1: formatBytes(drive.freeBytes), v2: (share * 100).toFixed(1) }),
        advice: t(texts.advice),
        rule: t(texts.rule),
        action: "storage",
    });
}

function powerFinding(power) {
    if (!power || power.schemeId !== POWER_SAVER_ID) {
        return null;
    }
    const texts = TEXTS.power;
    const onAc = power.onAc === true;
    return finding("power", "info", texts, {
        summary: t(onAc ? texts.summaryOnAc : texts.summaryOffAc),
        evidence: t(
            texts.evidence, { v0: power.schemeName || t(texts.unnamedPlan), v1: t(texts.supply[String(power.onAc)]) }),
        advice: t(texts.advice),
        ...(onAc ? { action: "balanced" } : {}),
    });
}

function lastWith(samples, field) {
    return samples.findLast((sample) => sample[field] !== null)?.[field] ?? null;
}

function unionOfIssues(samples) {
    return [...new Set(samples.flatMap((sample) => sample.issues))];
}

function headline(complete, findings, missing) {
    if (!complete) {
        return t(HEADLINES.incomplete);
    }
    const attention = findings.filter((item) => item.severity === "attention").length;
    if (attention > 0) {
        return t(HEADLINES.attention, { v0: attention });
    }
    return t(missing.length > 0 ? HEADLINES.missing : HEADLINES.clear);
}

export function analyzeDiagnostics(rawSamples, options = {}) {
    const requestedDurationMs = finite(options?.requestedDurationMs, SAMPLES_PER_SECOND_MS) ?? DIAGNOSTICS_DURATION_MS;
    const samples = cleanSamples(rawSamples);
    const times = samples.map((sample) => sample.timestampMs);
    const spanMs = times.length >= 2 ? times.at(-1) - times[0] : 0;
    const elapsedMs = finite(options?.elapsedMs) ?? spanMs;
    const gaps = times.slice(1).filter((time, index) => time - times[index] > GAP_MS).length;
    const coverage = Math.min(1, samples.length / Math.max(1, requestedDurationMs / SAMPLES_PER_SECOND_MS));
    const complete = options?.completed === true && elapsedMs >= requestedDurationMs
        && spanMs >= COMPLETE_SPAN_SHARE * requestedDurationMs && coverage >= COVERAGE_NEEDED && gaps === 0;

    const metrics = Object.fromEntries(METRICS.map((metric) => [metric, metricStatistics(samples, metric)]));
    const isTrusted
        = (metric) => complete && metrics[metric].count >= TRUSTED_COUNT && metrics[metric].coverage >= COVERAGE_NEEDED;
    const lastDrive = lastWith(samples, "systemDrive");
    const lastPower = lastWith(samples, "power");
    const findings = [
        cpuFinding(samples, isTrusted),
        jointFinding("memory", samples, isTrusted, MEMORY_RULE),
        jointFinding("disk", samples, isTrusted, DISK_RULE),
        spaceFinding(lastDrive),
        powerFinding(lastPower),
    ].filter(Boolean);
    const missing = MISSING.filter(([, needed]) => !needed.every(isTrusted)).map(([label]) => t(label));
    const markers = (Array.isArray(options?.markers) ? options.markers : [])
                        .filter((marker) => finite(marker) !== null && marker <= elapsedMs)
                        .slice(0, MARKER_LIMIT);

    return {
        samples,
        complete,
        spanMs,
        elapsedMs,
        requestedDurationMs,
        coverage,
        gaps,
        metrics,
        findings,
        missing,
        issues: unionOfIssues(samples),
        lastDrive,
        lastPower,
        markers,
        headline: headline(complete, findings, missing),
    };
}

function isComparable(statistics) {
    return statistics?.count >= TRUSTED_COUNT && statistics.coverage >= COVERAGE_NEEDED
        && Number.isFinite(statistics.mean);
}

export function compareDiagnosticRuns(baseline, current) {
    const matched = baseline?.complete === true && current?.complete === true
        && baseline.requestedDurationMs === current.requestedDurationMs
        && Math.abs(baseline.elapsedMs - current.elapsedMs) <= COMPARABLE_ELAPSED_MS;
    if (!matched) {
        return { available: false, rows: [], reason: t(COMPARISON_REASONS.unmatched) };
    }
    const rows = COMPARISON_ROWS
                     .filter(({ metric }) => isComparable(baseline.metrics?.[metric])
                             && isComparable(current.metrics?.[metric]))
                     .map(({ metric, label, unit }) => {
                         const before = baseline.metrics[metric].mean;
                         const after = current.metrics[metric].mean;
                         return {
                             metric,
                             label: t(label),
                             unit: t(unit),
                             precision: COMPARISON_PRECISION,
                             before,
                             after,
                             delta: after - before,
                         };
                     });
    const available = rows.length > 0;
    return {
        available,
        rows,
        reason: t(available ? COMPARISON_REASONS.available : COMPARISON_REASONS.nothingShared),
    };
}
