// A sign-in controller mounted in a jsdom host against a scripted API: every request waits until the
// test answers it, so a test decides the order in which replies arrive.
import {dom} from "./dom.js";

import {ApiError} from "../../../src-ui/auth/api.js";
import {createAuth} from "../../../src-ui/auth/auth.js";

const { document } = dom.window;

export function settle() {
    return new Promise((resolve) => setImmediate(resolve));
}

function scriptedApi() {
    const waiting = [];
    return {
        calls: [],
        request(request) {
            this.calls.push(request);
            return new Promise((resolve, reject) => waiting.push({ request, resolve, reject }));
        },
        get pending() {
            return waiting.length;
        },
        // Answers the oldest waiting request with data, or with an ApiError built from [message, status, data].
        async answer(data) {
            waiting.shift().resolve(data);
            await settle();
        },
        async fail(message, status = 0, data = {}) {
            waiting.shift().reject(new ApiError(message, status, data));
            await settle();
        },
    };
}

export function mountAuth(mountOptions = {}) {
    const host = document.createElement("div");
    host.id = "auth-host";
    document.body.append(host);
    const api = scriptedApi();
    const events = [];
    const record = (name) => (...args) => events.push([name, ...args]);
    const auth = createAuth({
        api,
        onSuccess: record("success"),
        onExternal: record("external"),
        onLoginStart: record("loginStart"),
        onModeChange: record("modeChange"),
        onRetrySession: record("retrySession"),
        onMotionToggle: () => {
            const root = document.documentElement;
            root.setAttribute("data-motion", root.getAttribute("data-motion") === "off" ? "on" : "off");
            events.push(["motionToggle"]);
        },
        notify: record("notify"),
    });
    auth.mount(host, mountOptions);

    const card = () => host.querySelector(".auth-gate > .auth-stage .auth-card");
    const field = (name) => card().querySelector(`[name="${name}"]`);
    return {
        host,
        api,
        events,
        auth,
        card,
        field,
        type(name, value) {
            const input = field(name);
            input.value = value;
            input.dispatchEvent(new dom.window.Event("input", { bubbles: true }));
        },
        check(name, checked = true) {
            const input = field(name);
            input.checked = checked;
            input.dispatchEvent(new dom.window.Event("change", { bubbles: true }));
        },
        async submit() {
            card().querySelector("form").requestSubmit();
            await settle();
        },
        async click(selector) {
            host.querySelector(selector).click();
            await settle();
        },
        text(selector) {
            return card().querySelector(selector)?.textContent.trim() ?? null;
        },
        fieldError(name) {
            return card().querySelector(`#auth-${name}-error`)?.textContent.trim() ?? null;
        },
        view() {
            return host.querySelector(".auth-gate").dataset.view;
        },
        cleanup() {
            auth.destroy();
            host.remove();
        },
    };
}
