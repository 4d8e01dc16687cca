// What the diagnostics panel does on a click, a check box change and the confirmation dialog's
// answer. Every action tests its own conditions again: a control that should have been disabled does
// nothing when it is triggered anyway.
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";
import {CHART_METRICS} from "./diagnostics-chart.js";
import {mayRestore, mayTryBalanced} from "./diagnostics-power-status.js";
import {TEXTS} from "./diagnostics-page-texts.js";

const SETTINGS_PREFIX = "settings-";
const FIELDS = Object.freeze(["conditions", "recommendPower", "recommendMotion"]);

export function createPageEvents(page, {run, loads, adjustments, share, selected}) {
    const { host, state, deps } = page;

    // A call already in flight answers with the busy text of `call`.
    async function openSettings(section) {
        if (!page.native || state.mutationBusy || state.stage === "sampling") {
            return;
        }
        try {
            await page.call("diagnostics_open_settings", { section });
            deps.notify(TEXTS.settingsOpened);
        } catch (error) {
            deps.notify(diagnosticDetail(page.shortError(error)));
        }
    }

    function ask(dialog) {
        if (page.isIdle() && page.visible) {
            state.dialog = dialog;
            page.render();
        }
    }

    function closeDialog() {
        const dialog = state.dialog;
        state.dialog = null;
        const element = host.querySelector("[data-diagnostics-dialog]");
        if (element?.open) {
            element.close?.();
        }
        element?.remove();
        return dialog;
    }

    function answer(confirmed) {
        const dialog = closeDialog();
        if (confirmed && dialog) {
            adjustments.confirmed(dialog);
        } else {
            page.render();
        }
    }

    const actions = {
        start: () => run.start(),
        retest: () => run.start({ retest: true }),
        finish: () => run.stop(),
        cancel: () => run.stop({ reason: { key: TEXTS.cancelled } }),
        mark: () => run.mark(),
        refresh: () => page.isIdle() && loads.refresh(),
        share: () => share.open(),
        balanced: () => mayTryBalanced(state) && ask({ kind: "balanced" }),
        restore: () => mayRestore(state) && ask({ kind: "restore" }),
        apply: () => {
            const items = selected();
            if (items.length > 0 && state.batchState !== "running") {
                ask({ kind: "batch", items });
            }
        },
        motion: () => page.native && adjustments.toggleMotion(),
        metric: (button) => {
            if (CHART_METRICS.some((entry) => entry.id === button.dataset.metric)) {
                state.chartMetric = button.dataset.metric;
                page.showSamples();
            }
        },
        "dialog-cancel": () => answer(false),
        "dialog-confirm": () => answer(true),
    };

    function onClick(event) {
        const button = event.target.closest?.("[data-diagnostics-action]");
        if (!button || button.disabled || !host.contains(button)) {
            return;
        }
        const action = button.dataset.diagnosticsAction;
        if (action.startsWith(SETTINGS_PREFIX)) {
            openSettings(action.slice(SETTINGS_PREFIX.length));
        } else if (Object.hasOwn(actions, action)) {
            actions[action](button);
        }
    }

    function onChange(event) {
        const field = event.target.dataset?.diagnosticsField;
        if (FIELDS.includes(field)) {
            state[field] = event.target.checked === true;
            page.render();
        }
    }

    // Escape closes the dialog as cancelled.
    function onCancel(event) {
        event.preventDefault();
        answer(false);
    }

    host.addEventListener("click", onClick);
    host.addEventListener("change", onChange);

    return {
        // Shows the dialog the state holds, after each redraw.
        showDialog() {
            const element = host.querySelector("[data-diagnostics-dialog]");
            if (!element) {
                return;
            }
            element.addEventListener("cancel", onCancel);
            if (typeof element.showModal === "function") {
                element.showModal();
            } else {
                element.setAttribute("open", "");
            }
            element.querySelector("[data-diagnostics-action='dialog-cancel']")?.focus();
        },
        cancelDialog() {
            closeDialog();
        },
        destroy() {
            closeDialog();
            host.removeEventListener("click", onClick);
            host.removeEventListener("change", onChange);
        },
    };
}
