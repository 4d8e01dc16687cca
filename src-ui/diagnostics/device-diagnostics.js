// The "设备诊断" panel: the hardware overview with the desktop preview, the 60-second performance run
// with its chart and report, the power and motion adjustments, the Windows settings shortcuts and the
// way to the equipment card. The frame creates it on first opening, tells it when it is shown or
// hidden, and destroys it when the account changes. Nothing of it is stored.
import {createRedrawHold} from "../common/redraw-hold.js";
import {getLocale, onLocaleChange, t} from "../i18n/i18n.js";
import {cutText} from "./diagnostics-values.js";
import {LIMITS, TEXTS} from "./diagnostics-page-texts.js";
import {normalizePowerStatus} from "./diagnostics-power-status.js";
import {analyseRun, createRun} from "./diagnostics-run.js";
import {createLoads} from "./diagnostics-loads.js";
import {createAdjustments, selectedRecommendations} from "./diagnostics-adjust.js";
import {createShareEntry} from "./diagnostics-share.js";
import {renderDiagnosticsPage, renderLive, renderProgress} from "./diagnostics-page-view.js";
import {renderChart, renderMetricCards} from "./diagnostics-chart.js";
import {renderDesktopPreview} from "./device-overview.js";
import {createPageEvents} from "./diagnostics-page-events.js";

function initialState() {
    return {
        stage: "ready",
        revision: 0,
        inFlight: false,
        mutationBusy: false,
        samples: [],
        markers: [],
        startedAt: 0,
        elapsedMs: 0,
        report: null,
        baseline: null,
        isRetest: false,
        stopReason: null,
        conditions: false,
        power: null,
        powerChecked: false,
        powerError: "",
        journal: [],
        recommendPower: true,
        recommendMotion: false,
        batchState: "none",
        batchMessage: null,
        inventory: null,
        inventoryState: "idle",
        inventoryError: "",
        desktopPreview: null,
        previewState: "idle",
        chartMetric: "cpuPercent",
        previousMotion: null,
        dialog: null,
        announcement: "",
    };
}

// The error's message, else the value when it is text, else the fallback; at most 240 characters.
function shortError(error) {
    const message = typeof error?.message === "string" ? error.message : typeof error === "string" ? error : "";
    return cutText(message || t(TEXTS.fallbackError), LIMITS.errorText);
}

export function createDeviceDiagnostics(host, deps) {
    const state = initialState();
    const document = host.ownerDocument;
    const page = {
        host,
        deps,
        state,
        native: deps.native === true,
        visible: false,
        visibility: 0,
        destroyed: false,
        now: () => document.defaultView.performance.now(),
        windowHidden: () => document.visibilityState === "hidden",
        isIdle: () => page.native && !state.inFlight && !state.mutationBusy && state.stage !== "sampling",
        shortError,
    };
    // The whole panel and the chart with its metric switches are redrawn between a press and its
    // release only once the button is up.
    const redraws = createRedrawHold(host);

    // One native call at a time; the controls that need an idle page follow its start and end.
    page.call = async (name, args) => {
        if (state.inFlight) {
            throw new Error(t(TEXTS.busy));
        }
        state.inFlight = true;
        syncControls();
        try {
            return await deps.invoke(name, args);
        } finally {
            state.inFlight = false;
            if (!page.destroyed) {
                syncControls();
            }
        }
    };

    page.fetchPowerStatus = async () => {
        try {
            return { power: normalizePowerStatus(await page.call("diagnostics_power_status")), powerError: "" };
        } catch (error) {
            return { power: null, powerError: shortError(error) };
        }
    };

    page.announce = (text) => {
        state.announcement = text;
        const announcer = host.querySelector("[data-diagnostics-announcer]");
        if (announcer) {
            announcer.textContent = text;
        }
    };

    // entry: a key with parameters (and a native part), or a native text; newest first.
    page.log = (entry) => {
        const kept = entry.text === undefined ? entry : { text: cutText(entry.text, LIMITS.journalText) };
        state.journal = [{ time: Date.now(), ...kept }, ...state.journal].slice(0, LIMITS.journal);
    };

    function motionOn() {
        return deps.getMotion?.() !== false;
    }

    function viewOf() {
        return {
            native: page.native,
            idle: page.isIdle(),
            motionOn: motionOn(),
            selected: selectedRecommendations(state, motionOn()),
            dialog: state.dialog,
            announcement: state.announcement,
        };
    }

    function syncControls() {
        const idle = page.isIdle();
        for (const control of host.querySelectorAll("[data-needs-idle], [data-diagnostics-action='refresh']")) {
            control.disabled = !idle || control.hasAttribute("data-blocked");
        }
        syncRunMark();
    }

    // The sweep over the drawn monitor runs only while a run samples in sight and motion is on.
    function syncRunMark() {
        const root = host.querySelector(".device-diagnostics");
        const running = state.stage === "sampling" && page.visible && !page.windowHidden() && motionOn();
        root?.setAttribute("data-run", running ? "running" : "idle");
    }

    function replaceRegion(selector, markup) {
        const element = host.querySelector(selector);
        if (element) {
            element.outerHTML = markup;
        }
    }

    function watchPreviewImage() {
        const image = host.querySelector("[data-desktop-preview] img");
        image?.addEventListener("error", () => {
            if (page.destroyed || state.desktopPreview?.wallpaper.status !== "ready") {
                return;
            }
            const wallpaper = {
                ...state.desktopPreview.wallpaper,
                status: "unavailable",
                dataUrl: null,
                reason: TEXTS.previewBroken
            };
            state.desktopPreview = {...state.desktopPreview, wallpaper };
            state.previewState = "unavailable";
            page.showPreview();
        }, { once: true });
    }

    page.showPreview = () => {
        replaceRegion("[data-desktop-preview]", renderDesktopPreview(state.desktopPreview, state.previewState));
        watchPreviewImage();
    };

    page.showProgress = () => replaceRegion("[data-region='progress']", renderProgress(state.elapsedMs));

    page.showSamples = redraws.hold(() => {
        const sampling = state.stage === "sampling";
        replaceRegion(
            "[data-region='metrics']", renderMetricCards({ samples: state.samples, report: state.report, sampling }));
        replaceRegion("[data-region='chart']",
            renderChart({ samples: state.samples, markers: state.markers, metric: state.chartMetric, sampling }));
        replaceRegion("[data-region='live']", renderLive(state));
    });

    // Redraws the panel keeping the focused control, the open sections and an open dialog.
    page.render = redraws.hold(() => {
        if (page.destroyed) {
            return;
        }
        const focused = host.contains(document.activeElement) ? focusKey(document.activeElement) : null;
        const open = [...host.querySelectorAll("details[data-section]")].map(
            (details) => [details.dataset.section, details.open]);
        host.innerHTML
            = `<div class="device-diagnostics" data-run="idle">${renderDiagnosticsPage(state, viewOf())}</div>`;
        for (const [section, isOpen] of open) {
            const details = host.querySelector(`details[data-section="${section}"]`);
            if (details) {
                details.open = isOpen;
            }
        }
        if (focused) {
            host.querySelector(focused)?.focus();
        }
        events.showDialog();
        watchPreviewImage();
        syncControls();
    });

    function focusKey(element) {
        const { diagnosticsAction, diagnosticsField, metric, panel } = element.dataset;
        if (diagnosticsAction) {
            return `[data-diagnostics-action="${diagnosticsAction}"]${metric ? `[data-metric="${metric}"]` : ""}`;
        }
        if (diagnosticsField) {
            return `[data-diagnostics-field="${diagnosticsField}"]`;
        }
        return panel ? `[data-panel="${panel}"]` : null;
    }

    const run = createRun(page);
    const loads = createLoads(page);
    const adjustments = createAdjustments(page);
    const share = createShareEntry(page);
    const events = createPageEvents(
        page, { run, loads, adjustments, share, selected: () => selectedRecommendations(state, motionOn()) });

    function reanalyse() {
        for (const key of ["report", "baseline"]) {
            if (state[key]) {
                state[key] = analyseRun(state[key].samples, state[key].options);
            }
        }
    }

    const stopLanguage = onLocaleChange(() => {
        reanalyse();
        share.setLocale(getLocale());
        page.render();
    });
    const onWindowVisibility = () => {
        if (page.windowHidden()) {
            run.stop({ reason: { key: TEXTS.windowHidden } });
        }
        syncRunMark();
    };
    document.addEventListener("visibilitychange", onWindowVisibility);

    page.render();

    return {
        render: () => page.render(),
        setVisible(visible) {
            if (page.destroyed) {
                return;
            }
            const wasVisible = page.visible;
            page.visible = visible === true;
            page.visibility += 1;
            if (page.visible) {
                syncRunMark();
                if (page.native) {
                    page.showPreview();
                    loads.enter();
                }
                return;
            }
            if (wasVisible || state.stage === "sampling") {
                share.close();
                loads.abandon();
                run.stop({ reason: { key: page.windowHidden() ? TEXTS.windowHidden : TEXTS.panelLeft } });
                events.cancelDialog();
                page.render();
            }
        },
        destroy() {
            if (page.destroyed) {
                return;
            }
            page.destroyed = true;
            state.revision += 1;
            redraws.stop();
            run.clearTimers();
            share.destroy();
            events.destroy();
            stopLanguage();
            document.removeEventListener("visibilitychange", onWindowVisibility);
            host.replaceChildren();
        },
    };
}
