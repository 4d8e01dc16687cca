import "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {fieldsNamed} from "./support/fields.js";
import {BALANCED_ID, GIB, reading} from "./fixtures/diagnostics-readings.js";

import {setLocale} from "../../src-ui/i18n/i18n.js";
import {
    analyzeDiagnostics,
    compareDiagnosticRuns,
    formatBytes,
    normalizeDiagnosticSample,
    POWER_SAVER_ID,
} from "../../src-ui/diagnostics/diagnostics-analysis.js";

const START_MS = 1741934520000;

// `count` readings spread evenly over `spanMs` (one a second by default), each changed by change(i);
// `gapAfter` stretches one interval to `gapMs`.
function run({ count = 60, spanMs = (count - 1) * 1000, change = () => ({}), gapAfter = null, gapMs = 3600 } = {}) {
    const step = count > 1 ? spanMs / (count - 1) : 0;
    return Array.from({ length: count }, (_, i) => {
        const extra = gapAfter !== null && i > gapAfter ? gapMs - step : 0;
        return reading(Math.round(START_MS + i * step + extra), change(i));
    });
}

const FINISHED = {
    requestedDurationMs: 60000,
    elapsedMs: 60000,
    completed: true
};
const highCpu = (n) => (i) => (i < n ? { cpuPercent: 96 } : {});
const memoryPressure = (n) => (i) => (i < n ? { memoryAvailableBytes: 0.5 * GIB, pagesInputPerSec: 35 } : {});
const slowDisk = (n) => (i) => (i < n ? { diskLatencyMs: 55, diskQueueLength: 2 } : {});
// Fewer joint readings, so that the share of each rule holds from 14 hits on: paging is missing from
// the last 15 samples (45 joint readings); the disk's latency from samples 30 to 44 and its queue from
// the last 15 (30 joint readings).
const fewerJoint = (change, missing) => (i) => ({...change(i), ...missing(i) });
const pagingFrom45 = (i) => (i >= 45 ? { pagesInputPerSec: null } : {});
const diskHalfMissing = (i) => (i >= 45 ? { diskQueueLength: null } : i >= 30 ? { diskLatencyMs: null } : {});
const onPowerSaver = (onAc) => () => ({ power: { schemeId: POWER_SAVER_ID.toUpperCase(), schemeName: "", onAc } });

test("analysis of one run", () => {
    const cases = [
        {
            name: "60 samples one second apart",
            samples: run(),
            options: FINISHED,
            expected: {
                complete: true,
                gaps: 0,
                coverage: 1,
                findings: [],
                missing: [],
                headline: "这次未观察到持续资源压力"
            },
        },
        {
            name: "one interval of 3,600 ms",
            samples: run({ gapAfter: 30 }),
            options: FINISHED,
            expected:
                { complete: false, gaps: 1, headline: "采样尚不完整", missing: ["CPU", "内存", "换页", "磁盘响应"] },
        },
        {
            name: "stopped early with 60 good samples",
            samples: run(),
            options: {...FINISHED, completed: false },
            expected: { complete: false, headline: "采样尚不完整" },
        },
        {
            name: "44 samples over 60 s",
            samples: run({ count: 44, spanMs: 60000 }),
            options: FINISHED,
            expected: { complete: false, coverage: 44 / 60 },
        },
        {
            name: "45 samples over 60 s",
            samples: run({ count: 45, spanMs: 60000, change: highCpu(45) }),
            options: FINISHED,
            expected: { complete: true, coverage: 0.75, findings: ["cpu"] },
        },
        {
            name: "high CPU in 36 of 60",
            samples: run({ change: highCpu(36) }),
            options: FINISHED,
            expected: { findings: ["cpu"], headline: "发现 1 项值得检查的线索" },
        },
        {
            name: "high CPU in 35 of 60",
            samples: run({ change: highCpu(35) }),
            options: FINISHED,
            expected: { findings: [] }
        },
        {
            name: "memory pressure with paging in 18 of 60",
            samples: run({ change: memoryPressure(18) }),
            options: FINISHED,
            expected: { findings: ["memory"] },
        },
        {
            name: "memory pressure with paging in 17 of 60",
            samples: run({ change: memoryPressure(17) }),
            options: FINISHED,
            expected: { findings: [] },
        },
        {
            name: "memory pressure with paging in 15 of 45 joint readings",
            samples: run({ change: fewerJoint(memoryPressure(15), pagingFrom45) }),
            options: FINISHED,
            expected: { findings: ["memory"], missing: [] },
        },
        {
            name: "memory pressure with paging in 14 of 45 joint readings, below the joint minimum",
            samples: run({ change: fewerJoint(memoryPressure(14), pagingFrom45) }),
            options: FINISHED,
            expected: { findings: [], missing: [] },
        },
        {
            name: "slow disk in 15 of 30 joint readings",
            samples: run({ change: fewerJoint(slowDisk(15), diskHalfMissing) }),
            options: FINISHED,
            expected: { findings: ["disk"], missing: [] },
        },
        {
            name: "slow disk in 14 of 30 joint readings, below the joint minimum",
            samples: run({ change: fewerJoint(slowDisk(14), diskHalfMissing) }),
            options: FINISHED,
            expected: { findings: [], missing: [] },
        },
        {
            name: "slow disk in 24 of 60",
            samples: run({ change: slowDisk(24) }),
            options: FINISHED,
            expected: { findings: ["disk"] }
        },
        {
            name: "slow disk in 23 of 60",
            samples: run({ change: slowDisk(23) }),
            options: FINISHED,
            expected: { findings: [] }
        },
        {
            name: "a first sample with every counter null",
            samples: run(
                { change: (i) => (i === 0 ? { cpuPercent: null, pagesInputPerSec: null, diskLatencyMs: null } : {}) }),
            options: FINISHED,
            expected: { complete: true, coverage: 1, cpuCount: 59, missing: [] },
        },
        {
            name: "no paging counter at all",
            samples: run({ change: () => ({ pagesInputPerSec: null }) }),
            options: FINISHED,
            expected: { complete: true, missing: ["换页"], headline: "部分指标暂时无法判断" },
        },
        {
            name: "9.5 GiB free of 1 TB in a run stopped early",
            samples: run({
                count: 20,
                change: () => ({ systemDrive: { label: "C:", freeBytes: 9.5 * GIB, totalBytes: 1e12 } })
            }),
            options: { elapsedMs: 20000, completed: false },
            expected: { complete: false, findings: ["space"], actions: ["storage"] },
        },
        {
            name: "12 GiB free of 200 GiB",
            samples:
                run({ change: () => ({ systemDrive: { label: "C:", freeBytes: 12 * GIB, totalBytes: 200 * GIB } }) }),
            options: FINISHED,
            expected: { findings: [] },
        },
        {
            name: "Power saver on battery",
            samples: run({ count: 5, change: onPowerSaver(false) }),
            options: {},
            expected: { findings: ["power"], actions: [undefined] },
        },
        {
            name: "Power saver on mains",
            samples: run({ change: onPowerSaver(true) }),
            options: FINISHED,
            expected: { findings: ["power"], actions: ["balanced"], headline: "这次未观察到持续资源压力" },
        },
    ];
    for (const { name, samples, options, expected } of cases) {
        const report = analyzeDiagnostics(samples, options);
        const seen = {
            complete: report.complete,
            gaps: report.gaps,
            coverage: report.coverage,
            findings: report.findings.map((finding) => finding.id),
            actions: report.findings.map((finding) => finding.action),
            missing: report.missing,
            headline: report.headline,
            cpuCount: report.metrics.cpuPercent.count,
        };
        assert.deepEqual(fieldsNamed(seen, expected), expected, name);
    }
});

test("a finding carries its evidence filled in, and the rule it was judged by", () => {
    const report = analyzeDiagnostics(run({
        change: (i) => ({
            ...highCpu(36)(i),
            systemDrive: { label: "C:", freeBytes: 9.5 * GIB, totalBytes: 1e12 },
            ...onPowerSaver(false)(),
        }),
    }),
        FINISHED);
    assert.deepEqual(report.findings.map(({ id, evidence, rule }) => ({ id, evidence, rule })), [
        {
            id: "cpu",
            evidence: "36 / 60 次有效采样达到 90% 以上；平均 66%。",
            rule: "完整采样中，至少 60% 的有效 CPU 读数 ≥ 90%。",
        },
        { id: "space", evidence: "C: 剩余 9.5 GB，占总容量 1.0%。", rule: "可用空间 < 10 GB，或占总容量 < 5%。" },
        { id: "power", evidence: "当前计划：节能；使用电池。", rule: undefined },
    ]);
    setLocale("en", { persist: false });
    try {
        const english = analyzeDiagnostics(run({ change: onPowerSaver(null) }), FINISHED);
        assert.equal(english.findings[0].evidence, "Current plan: Power saver; power source not read.");
        assert.equal(english.headline, "No sustained resource pressure seen this time");
    } finally {
        setLocale("zh-CN", { persist: false });
    }
});

test("samples are kept only in time order, and markers only within the run", () => {
    const times = [1000, 2000, 2000, 1500, "3000", 4000];
    const samples = times.map(
        (time, i) => reading(time, { issues: i % 2 ? ["磁盘队列计数器暂不可用"] : ["CPU 计数器暂不可用"] }));
    const report
        = analyzeDiagnostics([null, "x", ...samples], { elapsedMs: 5000, markers: [500, 5000, 5001, -1, "9", NaN] });
    assert.deepEqual(report.samples.map((sample) => sample.timestampMs), [1000, 2000, 4000]);
    assert.equal(report.spanMs, 3000);
    assert.deepEqual(report.markers, [500, 5000]);
    assert.deepEqual(report.issues, ["CPU 计数器暂不可用", "磁盘队列计数器暂不可用"]);
    const many = analyzeDiagnostics(run(), {...FINISHED, markers: Array.from({ length: 70 }, (_, i) => i * 100) });
    assert.equal(many.markers.length, 60);
});

test("a sample's fields outside their ranges become null", () => {
    const cases = [
        {
            name: "available above total",
            raw: reading(1, { memoryAvailableBytes: 17 * GIB }),
            expected: { memoryTotalBytes: 16 * GIB, memoryAvailableBytes: null, memoryPercent: null },
        },
        { name: "memory in use", raw: reading(1, { memoryAvailableBytes: 4 * GIB }), expected: { memoryPercent: 75 } },
        {
            name: "percentages out of range",
            raw: reading(1, { cpuPercent: 100.5, commitPercent: -1 }),
            expected: { cpuPercent: null, commitPercent: null },
        },
        {
            name: "free space above the drive",
            raw: reading(1, { systemDrive: { label: "C:", freeBytes: 2, totalBytes: 1 } }),
            expected: { systemDrive: null },
        },
        {
            name: "a drive without a label",
            raw: reading(1, { systemDrive: { label: null, freeBytes: 1, totalBytes: 2 } }),
            expected: { systemDrive: { label: "系统盘", freeBytes: 1, totalBytes: 2 } },
        },
        {
            name: "a power reading of the wrong types",
            raw: reading(1, { power: { schemeId: 7, schemeName: "x".repeat(150), onAc: "yes" } }),
            expected: { power: { schemeId: "", schemeName: "x".repeat(100), onAc: null } },
        },
        {
            name: "issues",
            raw: reading(1, { issues: [1, ..."abcdefghij", "长".repeat(300)] }),
            expected: { issues: [..."abcdefgh"] },
        },
    ];
    for (const { name, raw, expected } of cases) {
        const sample = normalizeDiagnosticSample(raw);
        assert.deepEqual(fieldsNamed(sample, expected), expected, name);
    }
    for (const raw of [null, 7, [], {}, { timestampMs: -1 }, { timestampMs: Infinity }, { timestampMs: "5" }]) {
        assert.equal(normalizeDiagnosticSample(raw), null, JSON.stringify(raw));
    }
});

test("two runs are compared only when both are complete and of the same length", () => {
    const baseline = analyzeDiagnostics(run({ change: highCpu(40) }), FINISHED);
    const cases = [
        {
            name: "5 s apart",
            current: analyzeDiagnostics(run(), {...FINISHED, elapsedMs: 65000 }),
            available: true,
            reason: "占用率变化不等于速度提升。请结合相同操作下的实际感受判断。",
        },
        {
            name: "6 s apart",
            current: analyzeDiagnostics(run(), {...FINISHED, elapsedMs: 66000 }),
            available: false,
            reason: "需要两次时长一致的完整采样，才能对比。",
        },
        {
            name: "another requested length",
            current: analyzeDiagnostics(run(), {...FINISHED, requestedDurationMs: 30000 }),
            available: false,
            reason: "需要两次时长一致的完整采样，才能对比。",
        },
        {
            name: "no shared metric",
            current: analyzeDiagnostics(run({
                change:
                    () => ({ cpuPercent: null, memoryTotalBytes: null, diskLatencyMs: null, pagesInputPerSec: null })
            }),
                FINISHED),
            available: false,
            reason: "两次采样没有足够的共同有效指标。",
        },
    ];
    for (const { name, current, available, reason } of cases) {
        const comparison = compareDiagnosticRuns(baseline, current);
        assert.deepEqual([comparison.available, comparison.reason], [available, reason], name);
        assert.equal(comparison.rows.length, available ? 4 : 0, name);
    }
    const { rows } = compareDiagnosticRuns(baseline, analyzeDiagnostics(run(), FINISHED));
    assert.deepEqual(rows.map(({ metric, label, unit }) => [metric, label, unit]), [
        ["cpuPercent", "CPU 平均占用", "%"],
        ["memoryPercent", "内存平均占用", "%"],
        ["diskLatencyMs", "磁盘平均响应", "ms"],
        ["pagesInputPerSec", "平均内存调入", "页/秒"],
    ]);
    const [cpu] = rows;
    assert.deepEqual([cpu.before, cpu.after, cpu.precision], [(40 * 96 + 20 * 22) / 60, 22, 1]);
    assert.ok(Math.abs(cpu.delta - (22 - cpu.before)) < 1e-9);
});

test("byte sizes", () => {
    const cases = [
        [GIB, "1.0 GB"],
        [GIB / 2, "512 MB"],
        [1.25 * GIB, "1.3 GB"],
        [0, "0 MB"],
        [null, "未读取"],
        [-1, "未读取"],
        ["1073741824", "未读取"],
    ];
    for (const [value, text] of cases) {
        assert.equal(formatBytes(value), text, String(value));
    }
});
