// One performance run of the diagnostics panel: the start, the clock that ends it at 60 seconds, the
// polling of the resource sampler, the stutter marks and every way the run stops. Each step carries
// the revision it started under and does nothing once a start, stop or destroy has moved it on.
import {t} from "../i18n/i18n.js";
import {analyzeDiagnostics, DIAGNOSTICS_DURATION_MS, normalizeDiagnosticSample} from "./diagnostics-analysis.js";
import {LIMITS, TEXTS} from "./diagnostics-page-texts.js";

// The report of a run together with the options it was analysed with, so that it can be analysed again
// in another language.
export function analyseRun(samples, options) {
    return {...analyzeDiagnostics(samples, options), options };
}

export function createRun(page) {
    const { state } = page;
    let clock = null;
    let pollTimer = null;

    function clearTimers() {
        clearInterval(clock);
        clearTimeout(pollTimer);
        clock = null;
        pollTimer = null;
    }

    const elapsed = () => Math.max(0, page.now() - state.startedAt);
    const current = (revision) => !page.destroyed && state.revision === revision && state.stage === "sampling";

    function canStart() {
        return page.native && page.visible && !page.windowHidden() && !state.inFlight && !state.mutationBusy
            && state.stage !== "sampling";
    }

    // retest: the run is compared with the first report, which stays the baseline through later retests.
    function start({ retest = false } = {}) {
        if (!canStart() || (retest && (!state.report?.complete || !state.conditions))) {
            return;
        }
        state.baseline = retest ? state.baseline ?? state.report : null;
        state.isRetest = retest;
        Object.assign(state, {
            samples: [],
            markers: [],
            report: null,
            stopReason: null,
            batchState: "none",
            batchMessage: null,
            recommendPower: true,
            recommendMotion: false,
            stage: "sampling",
            startedAt: page.now(),
            elapsedMs: 0,
        });
        state.revision += 1;
        page.announce(t(TEXTS.started));
        page.render();
        const revision = state.revision;
        clock = setInterval(() => tick(revision), LIMITS.tickMs);
        poll(revision, true);
    }

    function tick(revision) {
        if (!current(revision)) {
            return;
        }
        state.elapsedMs = elapsed();
        if (state.elapsedMs >= DIAGNOSTICS_DURATION_MS) {
            stop({ completed: true });
        } else {
            page.showProgress();
        }
    }

    async function poll(revision, reset) {
        if (!current(revision) || !page.visible || page.windowHidden()) {
            return;
        }
        let reply;
        try {
            reply = await page.call("diagnostics_sample", { reset });
        } catch (error) {
            if (current(revision)) {
                fail(error);
            }
            return;
        }
        if (!current(revision)) {
            return;
        }
        const sample = normalizeDiagnosticSample(reply);
        const last = state.samples.at(-1);
        if (sample && (!last || sample.timestampMs > last.timestampMs)) {
            state.samples.push(sample);
            page.showSamples();
        }
        pollTimer = setTimeout(() => poll(revision, false), LIMITS.pollGapMs);
    }

    function finish({ completed, reason }) {
        clearTimers();
        state.revision += 1;
        state.elapsedMs = elapsed();
        state.report = analyseRun(state.samples, {
            requestedDurationMs: DIAGNOSTICS_DURATION_MS,
            elapsedMs: state.elapsedMs,
            completed,
            markers: [...state.markers],
        });
        state.stopReason = reason;
    }

    // reason: one of the stop texts, or none for the default of a completed or an early-stopped run.
    function stop({ completed = false, reason = null } = {}) {
        if (state.stage !== "sampling") {
            return;
        }
        finish({ completed, reason: reason ?? { key: completed ? TEXTS.completedShort : TEXTS.stoppedEarly } });
        state.stage = state.report.complete ? "results" : "partial";
        page.announce(state.report.headline);
        page.render();
    }

    function fail(error) {
        finish({ completed: false, reason: { key: TEXTS.sampleFailed, native: page.shortError(error) } });
        state.stage = state.samples.length > 0 ? "partial" : "error";
        page.announce(t(TEXTS.sampleFailedAnnouncement));
        page.render();
    }

    function mark() {
        if (state.stage !== "sampling" || state.markers.length >= LIMITS.markers) {
            return;
        }
        const at = elapsed();
        const previous = state.markers.at(-1);
        if (previous !== undefined && at - previous < LIMITS.markerGapMs) {
            return;
        }
        state.markers.push(at);
        page.announce(t(TEXTS.marked, { v0: state.markers.length, v1: Math.floor(at / 1000) }));
        page.showSamples();
    }

    return { start, stop, mark, clearTimers, canStart };
}
