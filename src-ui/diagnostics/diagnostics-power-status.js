// The power plan status as the panel keeps it: every field of the native reply checked for its type,
// the texts cut to a bounded length. A reply that is no object reads as a status with nothing known.
import {POWER_SAVER_ID} from "./diagnostics-analysis.js";
import {cutText, isPlainObject} from "./diagnostics-values.js";

const TEXT_LENGTH = 240;

function text(value) {
    return typeof value === "string" && value !== "" ? cutText(value, TEXT_LENGTH) : null;
}

export function normalizePowerStatus(raw) {
    const reply = isPlainObject(raw) ? raw : {};
    return {
        activeSchemeId: text(reply.activeSchemeId)?.toLowerCase() ?? null,
        activeSchemeName: text(reply.activeSchemeName),
        canRestore: reply.canRestore === true,
        previousSchemeName: text(reply.previousSchemeName),
        message: text(reply.message),
    };
}

// The report's last power reading was the Power saver plan on mains power.
export function sawPowerSaverOnMains(report) {
    return report?.lastPower?.schemeId === POWER_SAVER_ID && report.lastPower.onAc === true;
}

// The switch to Balanced is offered for Power saver on mains, and never while a restore is pending.
export function mayTryBalanced(state) {
    return sawPowerSaverOnMains(state.report) && state.power?.canRestore !== true;
}

export function mayRestore(state) {
    return state.power?.canRestore === true;
}

// The automatic recommendations: a complete report that saw Power saver on mains, the same plan
// still active, nothing to restore and no power error.
export function recommendationsOffered(state) {
    return state.report?.complete === true && sawPowerSaverOnMains(state.report)
        && state.power?.activeSchemeId === POWER_SAVER_ID && !state.power.canRestore && !state.powerError;
}
