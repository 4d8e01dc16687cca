// The changes the panel makes on the user's confirmation: the power plan switch and its restore, the
// client's own motion setting, and the batch of selected recommendations that runs them in order and
// stops at the first outcome it cannot confirm.
import {t} from "../i18n/i18n.js";
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";
import {mayRestore, mayTryBalanced, normalizePowerStatus, recommendationsOffered} from "./diagnostics-power-status.js";
import {TEXTS} from "./diagnostics-page-texts.js";

const POWER_CHANGES = Object.freeze({
    balanced: { command: "diagnostics_set_balanced", done: TEXTS.switched, allowed: mayTryBalanced },
    restore: { command: "diagnostics_restore_power", done: TEXTS.restored, allowed: mayRestore },
});

// The recommendations selected now, in the order they run.
export function selectedRecommendations(state, motionOn) {
    if (!recommendationsOffered(state)) {
        return [];
    }
    return [
        ...(state.recommendPower ? ["power"] : []),
        ...(motionOn && state.recommendMotion ? ["motion"] : []),
    ];
}

export function createAdjustments(page) {
    const { state, deps } = page;

    // A power change; true when its result is confirmed. A failure never leaves the status read before
    // the attempt on screen: it is cleared and read again.
    async function changePower(kind) {
        const change = POWER_CHANGES[kind];
        try {
            const status = normalizePowerStatus(await page.call(change.command));
            Object.assign(state, { power: status, powerError: "", powerChecked: true });
            const logged = status.message ? { text: status.message } : { key: change.done };
            page.log(logged);
            deps.notify(status.message ? diagnosticDetail(status.message) : change.done);
            return true;
        } catch (error) {
            const text = page.shortError(error);
            Object.assign(state, { power: null, powerError: text });
            page.log({ key: TEXTS.adjustFailed, native: text });
            deps.notify(diagnosticDetail(text));
            if (page.visible && !page.destroyed) {
                const outcome = await page.fetchPowerStatus();
                Object.assign(state, outcome.power ? outcome : { power: null, powerError: TEXTS.rereadFailed });
            }
            return false;
        }
    }

    // Reduces the client's motion, or gives back the value it had before; the error text when the
    // preference could not be saved, which changes nothing here.
    function setMotion(reduce) {
        const before = deps.getMotion?.();
        try {
            deps.setMotion(reduce ? false : state.previousMotion);
        } catch (error) {
            const text = page.shortError(error);
            deps.notify(diagnosticDetail(text));
            page.announce(diagnosticDetail(text));
            return text;
        }
        state.previousMotion = reduce ? before : null;
        page.log({ key: reduce ? TEXTS.motionReduced : TEXTS.motionRestored });
        page.announce(t(TEXTS.motionUpdated));
        return null;
    }

    async function asChange(work) {
        state.mutationBusy = true;
        page.render();
        try {
            await work();
        } finally {
            state.mutationBusy = false;
            if (!page.destroyed) {
                page.render();
            }
        }
    }

    async function runBatch(items) {
        let done = 0;
        let stop = null;
        state.batchState = "running";
        state.batchMessage = { key: TEXTS.batchRunning, params: { v0: items.length } };
        for (const item of items) {
            if (!page.visible || page.windowHidden()) {
                stop = { key: TEXTS.batchLeft, params: { v0: done } };
            } else if (item === "power" && (!state.report?.complete || !mayTryBalanced(state))) {
                stop = { key: TEXTS.batchChanged };
            } else if (item === "power" && !(await changePower("balanced"))) {
                stop = { key: TEXTS.batchPowerFailed, params: { v0: done } };
            } else if (item === "motion") {
                const error = setMotion(true);
                stop = error === null ? null : { key: TEXTS.batchMotionFailed, params: { v0: done }, native: error };
            }
            if (stop) {
                break;
            }
            done += 1;
        }
        if (stop) {
            state.batchState = done > 0 ? "partial" : "stopped";
            state.batchMessage = stop;
            return;
        }
        state.batchState = "success";
        state.batchMessage = { key: TEXTS.batchDone, params: { v0: done } };
        deps.notify(TEXTS.batchDone, { v0: done });
    }

    // Acts on a confirmed dialog, only while the panel is still shown and nothing else runs.
    function confirmed(dialog) {
        if (!page.visible || state.inFlight || state.mutationBusy || state.stage === "sampling") {
            return;
        }
        if (dialog.kind === "batch") {
            asChange(() => runBatch(dialog.items));
        } else if (POWER_CHANGES[dialog.kind].allowed(state)) {
            asChange(() => changePower(dialog.kind));
        }
    }

    function toggleMotion() {
        if (state.mutationBusy) {
            return;
        }
        setMotion(state.previousMotion === null);
        page.render();
    }

    return { confirmed, toggleMotion };
}
