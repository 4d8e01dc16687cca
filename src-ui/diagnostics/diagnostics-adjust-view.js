// The adjustment parts of the panel: the recommendations a complete report offers, the manual
// adjustments (power plan, the client's motion, Windows settings), the adjustment log and the
// confirmation dialog.
import {getLocale, html, t} from "../i18n/i18n.js";
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";
import {escapeHtml, icon} from "../common/ui.js";
import {mayRestore, mayTryBalanced, recommendationsOffered} from "./diagnostics-power-status.js";
import {DIALOGS} from "./diagnostics-page-texts.js";
import {storedText} from "./diagnostics-report-view.js";

const disabledIf = (condition) => (condition ? " disabled" : "");

function checkbox(field, checked, label, note, tag) {
    return html`<label class="diagnostics-option"><input type="checkbox" data-diagnostics-field="${field}"${
        checked ? " checked"
                : ""} /><span><strong>${escapeHtml(t(label))}</strong><small>${escapeHtml(t(note))}</small></span>
        <em class="diagnostics-tag">${escapeHtml(t(tag))}</em></label>`;
}

// The apply button's label: the check icon, then the count when something is selected.
function applyLabel(count) {
    return t("{v0}应用建议{v1}", { v0: "\u0000", v1: count > 0 ? ` (${count})` : "" })
        .split("\u0000")
        .map(escapeHtml)
        .join(icon("check"));
}

export function renderRecommendations(state, {idle, motionOn, selected}) {
    if (!state.report || state.stage === "sampling") {
        return "";
    }
    const message = state.batchMessage ? `<p class="diagnostics-batch" data-batch-state="${
                        escapeHtml(state.batchState)}" role="status">${escapeHtml(storedText(state.batchMessage))}</p>`
                                       : "";
    if (!recommendationsOffered(state)) {
        return html`<section class="diagnostics-recommend"><h3>可以帮你执行的调整</h3>
            <p class="diagnostics-note">本次没有可自动修复的系统设置。你仍可按建议排查，并使用下方的手动调整入口。</p>${
            message}</section>`;
    }
    const busy = !idle || state.batchState === "running";
    return html`<section class="diagnostics-recommend">
        <header><h3>可以帮你执行的调整</h3><p class="diagnostics-note">选择项目 · 确认后自动执行</p></header>
        ${
        checkbox("recommendPower", state.recommendPower, "从节能计划切换到平衡计划",
            "已观察到接电时使用节能计划；保留原计划，可在下方恢复。", "系统设置")}
        ${
        motionOn ? checkbox("recommendMotion", state.recommendMotion, "同时减少Kavrion动效",
            "可选，仅减少客户端动画开销，不代表能解决其他应用卡顿。", "仅Kavrion")
                 : ""}
        <p class="diagnostics-note">执行后重新采样，验证实际变化。</p>
        <button type="button" class="primary" data-diagnostics-action="apply" data-needs-idle${
        selected.length === 0 ? " data-blocked"
                              : ""}${disabledIf(busy || selected.length === 0)}>${applyLabel(selected.length)}</button>
        ${message}
    </section>`;
}

function powerLine(state) {
    if (state.power?.activeSchemeName) {
        return t("当前：{v0}", { v0: state.power.activeSchemeName });
    }
    if (state.powerError) {
        return t("当前状态未确认：{v0}", { v0: diagnosticDetail(state.powerError) });
    }
    return t(state.powerChecked ? "本机暂未提供电源计划" : "读取电源计划后显示");
}

function powerRow(state, enabled) {
    const hint = mayTryBalanced(state) ? html`<small>已观察到接电时使用节能计划，可尝试平衡计划。</small>` : "";
    const message = state.power?.message ? `<small>${escapeHtml(diagnosticDetail(state.power.message))}</small>` : "";
    const balanced = mayTryBalanced(state)
        ? html`<button type="button" class="secondary" data-diagnostics-action="balanced" data-needs-idle${
            disabledIf(!enabled)}>尝试平衡计划</button>`
        : "";
    const restore = mayRestore(state)
        ? html`<button type="button" class="secondary" data-diagnostics-action="restore" data-needs-idle${
            disabledIf(!enabled)}>恢复原计划</button>`
        : "";
    return html`<li class="diagnostics-adjust-row" data-adjust="power"><span class="diagnostics-adjust-icon">${
        icon("activity")}</span><div><strong>电源计划</strong><p>${escapeHtml(powerLine(state))}</p>${hint}${
        message}</div>
        <div class="diagnostics-adjust-actions">${balanced}${restore}<button type="button" class="text-button"
        data-diagnostics-action="settings-power" data-needs-idle${disabledIf(!enabled)}>系统设置</button></div></li>`;
}

function motionRow(state, { native, motionOn, mutationBusy }) {
    const reduced = state.previousMotion !== null;
    const button = reduced || motionOn
        ? `<button type="button" class="secondary" data-diagnostics-action="motion"${
            disabledIf(!native || mutationBusy)}>${escapeHtml(t(reduced ? "恢复原设置" : "减少动效"))}</button>`
        : "";
    const tag = motionOn ? "" : html`<em class="diagnostics-tag">已减少</em>`;
    return html`<li class="diagnostics-adjust-row" data-adjust="motion"><span class="diagnostics-adjust-icon">${
        icon("eye")}</span><div><strong>Kavrion动效</strong><p>${
        escapeHtml(t(motionOn ? "减少客户端动画，降低Kavrion自身的界面动效开销。"
                              : "已使用减少动效模式。此选项只影响Kavrion。"))}</p></div>
        <div class="diagnostics-adjust-actions">${tag}${button}</div></li>`;
}

function settingsRow(section, iconName, title, note, enabled) {
    return html`<li class="diagnostics-adjust-row" data-adjust="${section}"><span class="diagnostics-adjust-icon">${
        icon(iconName)}</span><div><strong>${escapeHtml(t(title))}</strong><p>${escapeHtml(t(note))}</p></div>
        <div class="diagnostics-adjust-actions"><button type="button" class="text-button" data-diagnostics-action="settings-${
        section}" data-needs-idle${disabledIf(!enabled)}>${icon("arrow")}<span>系统设置</span></button></div></li>`;
}

function journal(entries) {
    if (entries.length === 0) {
        return "";
    }
    const time = new Intl.DateTimeFormat(getLocale(), { hour: "2-digit", minute: "2-digit", second: "2-digit" });
    const items = entries
                      .map((entry) => `<li><time>${escapeHtml(time.format(new Date(entry.time)))}</time><span>${
                               escapeHtml(storedText(entry))}</span></li>`)
                      .join("");
    return html`<details class="diagnostics-journal" data-section="journal" open><summary>本次调整记录</summary><ol>${
        items}</ol></details>`;
}

// native false draws the section inert: every action disabled.
export function renderAdjustments(state, {native, idle, motionOn}) {
    const enabled = native && idle;
    const flags = { native, motionOn, mutationBusy: state.mutationBusy };
    return html`<section class="diagnostics-adjust">
        <header><p class="diagnostics-eyebrow">按需调整</p><h3>由你决定每一步</h3></header>
        <ul class="diagnostics-adjust-list">
            ${powerRow(state, enabled)}
            ${motionRow(state, flags)}
            ${settingsRow("startup", "play", "管理开机启动", "在 Windows 中自行选择", enabled)}
            ${settingsRow("storage", "folder", "检查存储占用", "先检查，再选择清理内容", enabled)}
        </ul>
        ${journal(state.journal)}
    </section>`;
}

// The title and description of an open dialog.
export function dialogTexts(dialog, state) {
    if (dialog.kind === "balanced") {
        return { title: t(DIALOGS.balanced.title), description: t(DIALOGS.balanced.description) };
    }
    if (dialog.kind === "restore") {
        const name = state.power?.previousSchemeName;
        const plan = name ? DIALOGS.restore.quoted.replace("{v0}", () => name) : t(DIALOGS.restore.unnamed);
        return { title: t(DIALOGS.restore.title), description: t(DIALOGS.restore.description, { v0: plan }) };
    }
    const { batch } = DIALOGS;
    const list = dialog.items.map((item, index) => `${index + 1}. ${t(batch.items[item])}`).join("\n");
    const warning = (item) => (dialog.items.includes(item) ? t(batch.warnings[item]) : "");
    return {
        title: t(batch.title, { v0: dialog.items.length }),
        description: t(batch.description, { v0: list, v1: warning("power"), v2: warning("motion") }),
    };
}

export function renderDialog(dialog, state) {
    if (!dialog) {
        return "";
    }
    const { title, description } = dialogTexts(dialog, state);
    return `<dialog class="diagnostics-dialog" data-diagnostics-dialog aria-labelledby="diagnostics-dialog-title">
        <h2 id="diagnostics-dialog-title">${escapeHtml(title)}</h2>
        <p class="diagnostics-dialog-text">${escapeHtml(description)}</p>
        <div class="diagnostics-dialog-actions">
            <button type="button" class="secondary" data-diagnostics-action="dialog-cancel">${
        escapeHtml(t(DIALOGS.cancel))}</button>
            <button type="button" class="primary" data-diagnostics-action="dialog-confirm">${
        escapeHtml(t(DIALOGS.confirm))}</button>
        </div>
    </dialog>`;
}
