// Layout work of the account gate that style sheets cannot do alone: fitting a long title into the
// card's column, measuring the login card once per window size and language so that every view lines
// up with it, the card's move from one view to the next, and keeping focus across renders.
import {authMarkup} from "./auth-view.js";
import {getLocale} from "../i18n/i18n.js";

const FIT_STEPS = 4;
const SMALLEST_TITLE_SCALE = 0.82;
const VIEW_CHANGE_MS = 420;
const EASE = "cubic-bezier(.16,1,.3,1)";

// Scales the title down until it fits its column; at the smallest scale it may wrap at a space instead.
export function fitHeading(root) {
    const title = root.querySelector(".auth-card .auth-heading h1");
    if (!title) {
        return;
    }
    title.style.removeProperty("--auth-title-scale");
    title.removeAttribute("data-wrap");
    let scale = 1;
    for (let step = 0; step < FIT_STEPS && scale > SMALLEST_TITLE_SCALE; step += 1) {
        const available = title.clientWidth;
        const needed = title.scrollWidth;
        if (available === 0 || needed <= available) {
            return;
        }
        scale = Math.max(SMALLEST_TITLE_SCALE, Math.trunc((scale * available / needed - 0.002) * 1000) / 1000);
        title.style.setProperty("--auth-title-scale", String(scale));
    }
    if (title.scrollWidth > title.clientWidth) {
        title.setAttribute("data-wrap", "");
    }
}

const LOGIN_VIEW = Object.freeze({
    mode: "login",
    step: 1,
    busy: false,
    values: {},
    errors: {},
    notice: "",
    retrySession: false,
    registrationCheck: false,
    motionOn: true,
    countdown: {},
});

// The height of the plain login card at this window size and language, from an inert copy off screen,
// kept as a style variable of the host; the marker attribute names what it was measured for.
// Fonts that arrive late change the text's size, hence `again`.
export function measureLoginCard(host, {again = false} = {}) {
    const key = `${window.innerWidth}x${window.innerHeight}:${getLocale()}`;
    if (!again && host.getAttribute("data-login-card") === key) {
        return;
    }
    const template = window.document.createElement("template");
    template.innerHTML = authMarkup(LOGIN_VIEW);
    const card = template.content.querySelector(".auth-card");
    for (const element of card.querySelectorAll("[id], [for]")) {
        element.removeAttribute("id");
        element.removeAttribute("for");
    }
    const probe = window.document.createElement("div");
    probe.className = "auth-gate auth-measure";
    probe.setAttribute("aria-hidden", "true");
    probe.inert = true;
    const stage = window.document.createElement("div");
    stage.className = "auth-stage";
    stage.append(card);
    probe.append(stage);
    host.append(probe);
    const height = card.getBoundingClientRect().height;
    probe.remove();
    if (height > 0) {
        host.style.setProperty("--auth-login-card", `${Math.ceil(height)}px`);
        host.setAttribute("data-login-card", key);
    }
}

// Where the card stood and which of its parts existed, before a render.
export function cardSnapshot(root) {
    const card = root.querySelector(".auth-gate > .auth-stage .auth-card");
    if (!card) {
        return null;
    }
    const parts = new Set([...card.querySelectorAll("[data-part]")].map((part) => part.dataset.part));
    return { rect: card.getBoundingClientRect(), parts };
}

// The card grows or shrinks from its old size (and place) to the new one; parts it did not have fade in.
export function animateViewChange(root, before) {
    const card = root.querySelector(".auth-gate > .auth-stage .auth-card");
    if (!card || !before || typeof card.animate !== "function") {
        return;
    }
    const rect = card.getBoundingClientRect();
    const moved = before.rect.top - rect.top;
    if (Math.abs(before.rect.height - rect.height) > 0.5 || Math.abs(moved) > 0.5) {
        card.animate(
            [
                { height: `${before.rect.height}px`, transform: `translateY(${moved}px)` },
                { height: `${rect.height}px`, transform: "none" },
            ],
            { duration: VIEW_CHANGE_MS, easing: EASE });
    }
    for (const part of card.querySelectorAll("[data-part]")) {
        if (!before.parts.has(part.dataset.part)) {
            part.animate(
                [{ opacity: 0 }, { opacity: 1 }], { duration: VIEW_CHANGE_MS, easing: EASE, fill: "backwards" });
        }
    }
}

const FOCUS_MARKERS = Object.freeze(["authMode", "authAction", "authLink"]);

function markerAttribute(name) {
    return `data-${name.replace(/[A-Z]/g, (letter) => `-${letter.toLowerCase()}`)}`;
}

// What has focus inside the gate, so that the same control can have it again after a render.
export function focusSnapshot(root) {
    const element = window.document.activeElement;
    if (!element || element === root || !root.contains(element)) {
        return null;
    }
    let selector = null;
    if (element.name) {
        selector = `[name="${element.name}"]`;
    } else {
        const marker = FOCUS_MARKERS.find((name) => element.dataset[name]);
        const field = element.dataset.field ? `[data-field="${element.dataset.field}"]` : "";
        selector = marker ? `[${markerAttribute(marker)}="${element.dataset[marker]}"]${field}` : null;
    }
    let selection = null;
    try {
        selection = element.selectionStart === null || element.selectionStart === undefined
            ? null
            : [element.selectionStart, element.selectionEnd, element.selectionDirection];
    } catch {
        selection = null;
    }
    return selector ? { selector, selection } : null;
}

function cardControl(root, selector) {
    return root.querySelector(`.auth-gate > .auth-stage .auth-card ${selector}, .auth-gate > .auth-bottom ${selector}`);
}

// Focus where the controller asks: a field by name, "first" for the view's first input, or what had
// focus before the render, with its selection.
export function placeFocus(root, {focus, select, before}) {
    if (focus) {
        const target = focus === "first" ? cardControl(root, "input:not([type=checkbox])")
                                         : cardControl(root, `[name="${focus}"]`);
        target?.focus({ preventScroll: true });
        if (select) {
            target?.select?.();
        }
        return;
    }
    if (!before) {
        return;
    }
    const target = cardControl(root, before.selector);
    target?.focus({ preventScroll: true });
    if (target && before.selection) {
        try {
            target.setSelectionRange(...before.selection);
        } catch {
            // Inputs of some types keep no selection.
        }
    }
}
