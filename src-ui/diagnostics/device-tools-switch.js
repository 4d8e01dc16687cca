// The switch that heads each device tool's page: the three tools in their order, each with the panel the
// frame opens by its button's data-panel and its label, and the switch's own name. The diagnostics
// catalogue translates the switch's texts; the sensitivity converter's label is the frame's, whose
// catalogue every page has.
import {escapeHtml} from "../common/ui.js";
import "../i18n/i18n-diagnostics-messages.js";
import {t} from "../i18n/i18n.js";

export const DEVICE_TOOLS = Object.freeze([
    Object.freeze(["diagnostics", "性能诊断"]),
    Object.freeze(["equipment", "我的外设"]),
    Object.freeze(["sensitivity", "灵敏度换算"]),
]);

export const DEVICE_TOOLS_LABEL = "设备工具";

// The switch's buttons, the current page's marked as the page. With `currentOpens` off, the current
// page's button names no panel and does nothing when clicked.
export function deviceToolButtons(current, {currentOpens = true} = {}) {
    return DEVICE_TOOLS
        .map(([panel, label]) => {
            const isCurrent = panel === current;
            const opens = !isCurrent || currentOpens ? ` data-panel="${panel}"` : "";
            return `<button type="button"${opens}${isCurrent ? ' aria-current="page"' : ""}>${
                escapeHtml(t(label))}</button>`;
        })
        .join("");
}
