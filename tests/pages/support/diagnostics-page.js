// The diagnostics page in jsdom with mock timers, a monotonic clock that follows them, a scripted
// `invoke` that records every call and can hold replies, and the studio stand-in. Import after
// support/dom.js.
import {mock} from "node:test";
import {register} from "node:module";
import {dom} from "./dom.js";
import {BALANCED_ID, GIB, POWER_SAVER_ID, reading as fixedReading} from "../fixtures/diagnostics-readings.js";

register("./studio-hooks.js", import.meta.url, {
    data: { fake: new URL("../fixtures/fake-equipment-share.js", import.meta.url).href },
});

const { createDeviceDiagnostics } = await import("../../../src-ui/diagnostics/device-diagnostics.js");

export const START_MS = 1741934520000;
export {BALANCED_ID as BALANCED, GIB, POWER_SAVER_ID as POWER_SAVER};

// One reading taken now; `change` replaces fields.
export const reading = (change = {}) => fixedReading(Date.now(), change);

export const powerSaverReading = (onAc) => reading({power: {schemeId: POWER_SAVER_ID, schemeName: "节能", onAc}});

export function powerStatus(change = {}) {
    return {
        activeSchemeId: POWER_SAVER_ID,
        activeSchemeName: "节能",
        canRestore: false,
        previousSchemeName: null,
        message: null,
        ...change,
    };
}

let windowHidden = false;
Object.defineProperty(dom.window.document, "visibilityState", {
    configurable: true,
    get: () => (windowHidden ? "hidden" : "visible"),
});

// The real timer, kept before the mock timers replace it.
const realTimeout = globalThis.setTimeout;

// Waits, in real time, until `condition` holds: for work outside the page's own promises, such as a
// module the page loads on first use.
export async function until(condition, ms = 5000) {
    const deadline = performance.now() + ms;
    while (!condition()) {
        if (performance.now() > deadline) {
            throw new Error("condition not reached");
        }
        await new Promise((resolve) => realTimeout(resolve, 5));
    }
}

export async function flush() {
    for (let i = 0; i < 8; i += 1) {
        await new Promise((resolve) => setImmediate(resolve));
    }
}

// Lets `ms` pass in steps of the page's clock, settling the page's promises after each step.
export async function advance(ms, step = 250) {
    for (let passed = 0; passed < ms; passed += step) {
        mock.timers.tick(Math.min(step, ms - passed));
        await flush();
    }
}

// answers: command name → function (args, page) giving the reply or throwing; a command without one
// answers null. Commands named in `hold` wait until release(name).
export async function mountPage(
    {answers = {}, native = true, motion = true, setMotion, hold = [], visible = true} = {}) {
    windowHidden = false;
    mock.timers.enable({ apis: ["setTimeout", "setInterval", "Date"], now: START_MS });
    // The page's clock runs with the mock timers; skew moves it on alone, as a busy page would see it.
    let skew = 0;
    mock.method(dom.window.performance, "now", () => Date.now() - START_MS + skew);
    const calls = [];
    const notices = [];
    const waiting = [];
    const held = new Set(hold);
    const prefs = { motion };
    const base = {
        diagnostics_sample: () => reading(),
        diagnostics_inventory: () => ({ cpu: { name: "Test CPU", logicalProcessors: 8 } }),
        diagnostics_power_status: () => powerStatus({ activeSchemeId: BALANCED_ID, activeSchemeName: "平衡" }),
        diagnostics_desktop_preview:
            () => ({ deviceName: "TEST-PC", wallpaper: { status: "unavailable", reason: null } }),
    };
    const script = {...base, ...answers };
    function invoke(command, args) {
        calls.push({ command, args });
        const settle = () => (script[command] ? script[command](args) : null);
        if (held.has(command)) {
            return new Promise((resolve, reject) => waiting.push({ command, resolve, reject, settle }));
        }
        return new Promise((resolve) => resolve(settle()));
    }
    const host = dom.window.document.createElement("section");
    dom.window.document.body.replaceChildren(host);
    const page = createDeviceDiagnostics(host, {
        native,
        invoke,
        notify: (message, params) => notices.push(params ? [message, params] : message),
        getUser: () => ({ id: 7, nickname: "烟雾弹老师" }),
        getMotion: () => prefs.motion,
        setMotion: setMotion ?? ((value) => { prefs.motion = value; }),
    });
    if (visible) {
        page.setVisible(true);
        await flush();
    }
    const named = (command) => calls.filter((call) => call.command === command);
    return {
        page,
        host,
        calls,
        notices,
        prefs,
        script,
        named,
        commands: () => calls.map((call) => call.command),
        text: (selector) => host.querySelector(selector)?.textContent.replace(/\s+/g, " ").trim() ?? null,
        skew: (ms) => { skew += ms; },
        button: (action) => host.querySelector(`[data-diagnostics-action="${action}"]`),
        async click(action) {
            const button = host.querySelector(`[data-diagnostics-action="${action}"]`);
            button?.dispatchEvent(new dom.window.MouseEvent("click", { bubbles: true }));
            await flush();
            return button;
        },
        async check(field, checked = true) {
            const box = host.querySelector(`[data-diagnostics-field="${field}"]`);
            box.checked = checked;
            box.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
            await flush();
        },
        async release(command, outcome) {
            const index = waiting.findIndex((entry) => entry.command === command);
            const [entry] = waiting.splice(index, 1);
            if (outcome?.reject !== undefined) {
                entry.reject(outcome.reject);
            } else {
                try {
                    entry.resolve(entry.settle());
                } catch (error) {
                    entry.reject(error);
                }
            }
            await flush();
        },
        async hideWindow() {
            windowHidden = true;
            page.setVisible(false);
            dom.window.document.dispatchEvent(new dom.window.Event("visibilitychange"));
            await flush();
        },
        close() {
            page.destroy();
            mock.timers.reset();
            mock.restoreAll();
        },
    };
}
