// The report of a finished run: its headline and reach, why it stopped when it is not complete, the
// findings with their evidence and actions, what could not be judged, the retest with its comparison.
import {html, t} from "../i18n/i18n.js";
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";
import {escapeHtml, icon} from "../common/ui.js";
import {compareDiagnosticRuns} from "./diagnostics-analysis.js";
import {mayTryBalanced} from "./diagnostics-power-status.js";

const SUMMARIES = Object.freeze({
    incomplete: "数据不足以判断持续负载。已有读数仅供参考，请重新完成一轮采样。",
    findings: "先看证据，再决定要调整什么。每条线索都附有观察依据和建议。",
    missing: "未读取的项目会单独标明，现有结果仅覆盖本次取得的指标。",
    clear: "如果卡顿仍然存在，可以在重现问题时再分析一次。这个结果不代表电脑没有其他问题。",
});
const NO_FINDINGS = Object.freeze({
    complete: "现有指标没有触发持续压力提示。短暂尖峰、单核瓶颈、温度或驱动问题仍可能存在。",
    incomplete: "本次时长或数据完整度不足，暂不对 CPU、内存和磁盘持续负载下结论。",
});
const COMPARISON_DECIMALS = 1;

// A stored text: one of the panel's keys with its parameters, a native text shown through the
// catalogue as {v0} (or {v1} after a count), or a native text alone.
export function storedText(entry) {
    if (!entry) {
        return "";
    }
    if (!entry.key) {
        return diagnosticDetail(entry.text);
    }
    const params = {...entry.params };
    if (entry.native !== undefined) {
        params[Object.hasOwn(params, "v0") ? "v1" : "v0"] = diagnosticDetail(entry.native);
    }
    return t(entry.key, params);
}

function summaryOf(report) {
    if (!report.complete) {
        return SUMMARIES.incomplete;
    }
    if (report.findings.length > 0) {
        return SUMMARIES.findings;
    }
    return report.missing.length > 0 ? SUMMARIES.missing : SUMMARIES.clear;
}

function findingAction(finding, state, idle) {
    const disabled = idle ? "" : " disabled";
    if (finding.action === "storage") {
        return html`<button type="button" class="secondary" data-diagnostics-action="settings-storage"
            data-needs-idle${disabled}>${icon("folder")}<span>打开存储设置</span></button>`;
    }
    if (finding.action === "balanced" && mayTryBalanced(state)) {
        return html`<button type="button" class="secondary" data-diagnostics-action="balanced"
            data-needs-idle${disabled}>${icon("activity")}<span>尝试平衡计划</span></button>`;
    }
    return "";
}

function findingCard(finding, state, idle) {
    const rule = finding.rule
        ? html`<p class="diagnostics-finding-rule"><span>判断依据：</span>${escapeHtml(finding.rule)}</p>`
        : "";
    return `<article class="diagnostics-finding" data-finding="${escapeHtml(finding.id)}" data-severity="${
        escapeHtml(finding.severity)}">
        <h4>${escapeHtml(finding.title)}</h4>
        <p>${escapeHtml(finding.summary)}</p>
        <p class="diagnostics-finding-evidence">${escapeHtml(finding.evidence)}</p>
        <p class="diagnostics-finding-advice">${escapeHtml(finding.advice)}</p>
        ${rule}${findingAction(finding, state, idle)}
    </article>`;
}

function limits(report) {
    const parts = [];
    if (report.missing.length > 0) {
        parts.push(html`<div><h4>缺失或有效读数不足</h4><p>${escapeHtml(report.missing.join(" · "))}</p></div>`);
    }
    if (!report.complete) {
        parts.push(html`<div><h4>本次不能充分判断</h4><p>${escapeHtml(t(NO_FINDINGS.incomplete))}</p></div>`);
    }
    if (report.gaps > 0) {
        parts.push(`<p>${escapeHtml(t("检测到 {v0} 处采样间断。", { v0: report.gaps }))}</p>`);
    }
    if (report.issues.length > 0) {
        const items = report.issues.map((issue) => `<li>${escapeHtml(diagnosticDetail(issue))}</li>`).join("");
        parts.push(html`<details data-section="report-issues"><summary>读取说明</summary><ul>${items}</ul></details>`);
    }
    return parts.length === 0
        ? ""
        : html`<section class="diagnostics-limits"><h3>保留判断空间</h3>${parts.join("")}</section>`;
}

function findings(report, state, idle) {
    const cards = report.findings.map((finding) => findingCard(finding, state, idle)).join("");
    const empty = report.findings.length === 0 ? `<p class="diagnostics-empty">${
                      escapeHtml(t(report.complete ? NO_FINDINGS.complete : NO_FINDINGS.incomplete))}</p>`
                                               : "";
    return html`<section class="diagnostics-findings">
        <header><h3>观察与建议</h3><span class="diagnostics-count">${escapeHtml(t("{v0} 项线索", {
        v0: report.findings.length
    }))}</span></header>
        ${empty}<div class="diagnostics-finding-list">${cards}</div>
    </section>`;
}

function change(row) {
    const delta = row.delta.toFixed(COMPARISON_DECIMALS);
    return `${row.delta > 0 ? "+" : ""}${delta}${row.unit === "%" ? " %" : ` ${row.unit}`}`;
}

function comparison(baseline, report) {
    const result = compareDiagnosticRuns(baseline, report);
    const rows
        = result.rows
              .map(
                  (row) => `<tr><th scope="row">${escapeHtml(row.label)}</th><td>${
                      escapeHtml(row.before.toFixed(COMPARISON_DECIMALS))}</td><td>${
                      escapeHtml(row.after.toFixed(COMPARISON_DECIMALS))}</td><td>${escapeHtml(change(row))}</td></tr>`)
              .join("");
    const table = result.available
        ? html`<table><caption>基准与复测指标</caption><thead><tr><th scope="col">指标</th><th scope="col">基准</th>
            <th scope="col">复测</th><th scope="col">变化</th></tr></thead><tbody>${rows}</tbody></table>`
        : "";
    return html`<section class="diagnostics-comparison" data-comparison="${result.available}">
        <p class="diagnostics-eyebrow">两次采样对比</p><h3>调整后，验证变化</h3>
        ${table}<p class="diagnostics-note">${escapeHtml(result.reason)}</p>
    </section>`;
}

function retest(state, idle) {
    const blocked = !state.report.complete || !state.conditions;
    return html`<section class="diagnostics-retest">
        <p class="diagnostics-eyebrow">同样操作 · 相同时长</p>
        <p>保留这次结果作为基准。完成调整后，重复刚才的操作，再采样 60 秒。</p>
        <label class="diagnostics-check"><input type="checkbox" data-diagnostics-field="conditions"${
        state.conditions ? " checked" : ""} /><span>我会在相同条件下重复刚才的操作</span></label>
        <button type="button" class="primary" data-diagnostics-action="retest" data-needs-idle${
        blocked ? " data-blocked" : ""}${!idle || blocked ? " disabled" : ""}>${icon("refresh")}<span>${
        escapeHtml(t(state.isRetest ? "再测一次" : "开始复测"))}</span></button>
    </section>`;
}

// The report section of a finished run; empty before the first run and while sampling.
export function renderReport(state, idle) {
    const { report } = state;
    if (!report || state.stage === "sampling") {
        return "";
    }
    const reason = state.stage !== "results" && state.stopReason
        ? `<p class="diagnostics-stop-reason" role="status">${escapeHtml(storedText(state.stopReason))}</p>`
        : "";
    const seconds = Math.round(report.elapsedMs / 1000);
    return html`<section class="diagnostics-report" data-stage="${state.stage}">
        <header class="diagnostics-report-head">
            <p class="diagnostics-eyebrow">${escapeHtml(t(state.isRetest ? "复测报告" : "本次报告"))}</p>
            <h2>${escapeHtml(report.headline)}</h2>
            <p class="diagnostics-report-reach">${seconds} 秒 · ${report.samples.length} 次采样</p>
            <p>${escapeHtml(t(summaryOf(report)))}</p>
        </header>
        ${reason}
        ${findings(report, state, idle)}
        ${limits(report)}
        ${state.baseline ? comparison(state.baseline, report) : ""}
        ${report.complete ? retest(state, idle) : ""}
    </section>`;
}
