// How the account gate looks and moves around the controller's renders: the markup swap that keeps the
// scene element, the opening (once per application run, shared by every controller mounted meanwhile,
// since the page frame replaces the controller when the saved-session check ends), the scene clip, the
// heading fit and card measure, the card's move between views, focus, and the Caps Lock hint.
import {createCapsWatch} from "./auth-caps.js";
import {
    animateViewChange,
    cardSnapshot,
    fitHeading,
    focusSnapshot,
    measureLoginCard,
    placeFocus,
} from "./auth-layout.js";
import {canAnimate, createEntrance} from "./auth-opening.js";
import {createScene, motionSwitchedOn, prefersReducedMotion} from "./auth-scene.js";
import {revealControl} from "./auth-view.js";

const OPENING_WAIT_LIMIT_MS = 2500;
const FIRST_FRAME_GRACE_MS = 150;

// Once per application run. phase: "wait", "run" or "done".
let opening = null;
const scenes = new WeakMap();

function delay(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

function nextFrame() {
    return new Promise((resolve) => window.requestAnimationFrame(() => resolve()));
}

function windowReady() {
    const root = window.document.documentElement;
    if (root.hasAttribute("data-window-ready")) {
        return Promise.resolve();
    }
    return new Promise((resolve) => {
        const observer = new window.MutationObserver(() => {
            if (root.hasAttribute("data-window-ready")) {
                observer.disconnect();
                resolve();
            }
        });
        observer.observe(root, { attributes: true, attributeFilter: ["data-window-ready"] });
    });
}

function reducedMotion() {
    return prefersReducedMotion() || !motionSwitchedOn();
}

// The scene element of the gate already in the host, if a previous controller left one.
function sceneIn(host) {
    return host.querySelector(":scope > .auth-gate > .account-scene");
}

function swapMarkup(host, markup) {
    const template = window.document.createElement("template");
    template.innerHTML = markup;
    const kept = sceneIn(host);
    if (kept) {
        template.content.querySelector(".account-scene").replaceWith(kept);
    }
    host.replaceChildren(template.content);
}

async function playOpening(host, scene) {
    const root = window.document.documentElement;
    const moving = !reducedMotion();
    opening = { phase: "wait", entrance: createEntrance({ reduced: !moving }), scene };
    root.dataset.authOpening = "wait";
    opening.entrance.attach(host, { scene: true });
    let frameReady = false;
    const clipFrame = moving ? scene.load().then(() => { frameReady = true; }, () => {}) : null;
    const poster = host.querySelector(".scene-poster");
    const sceneReady = Promise.all([windowReady(), poster?.decode?.().catch(() => {})]);
    const waited = moving ? sceneReady.then(() => Promise.race([clipFrame, delay(FIRST_FRAME_GRACE_MS)])) : sceneReady;
    await Promise.race([waited, delay(OPENING_WAIT_LIMIT_MS)]);
    await nextFrame();
    if (moving && frameReady) {
        opening.scene.hold();
    }
    opening.phase = "run";
    root.dataset.authOpening = "run";
    await opening.entrance.start();
    opening.phase = "done";
    delete root.dataset.authOpening;
    opening.onDone?.();
}

export function createAuthPresentation(host, {onCapsChange}) {
    let scene = null;
    let visible = true;
    let destroyed = false;
    const caps = createCapsWatch(host, { onChange: onCapsChange });

    const openingOver = () => opening === null || opening.phase === "done";
    const mayMove = () => !destroyed && visible && openingOver() && !reducedMotion()
        && window.document.visibilityState !== "hidden";

    function adoptScene() {
        const element = sceneIn(host);
        if (!scenes.has(element)) {
            scenes.set(element, createScene(element));
        }
        scene = scenes.get(element);
        scene.setMayMove(mayMove);
    }

    function onResize() {
        measureLoginCard(host);
        fitHeading(host);
    }

    function onFontsLoaded() {
        if (!destroyed) {
            measureLoginCard(host, { again: true });
            fitHeading(host);
        }
    }

    function onVisibility() {
        scene?.update();
    }

    window.addEventListener("resize", onResize);
    window.document.addEventListener("visibilitychange", onVisibility);

    return {
        motionOn: motionSwitchedOn,
        render(markup, { viewChanged, focus, select, capsField }) {
            const entranceActive = opening !== null && opening.phase !== "done";
            const before = viewChanged && !entranceActive && !reducedMotion() ? cardSnapshot(host) : null;
            const focusBefore = focus ? null : focusSnapshot(host);
            swapMarkup(host, markup);
            if (!scene) {
                adoptScene();
            }
            if (entranceActive) {
                opening.entrance.attach(host, { scene: false });
            }
            measureLoginCard(host);
            fitHeading(host);
            if (before) {
                animateViewChange(host, before);
            }
            caps.rendered(capsField);
            placeFocus(host, { focus, select, before: focusBefore });
        },
        // The first mount of the application run plays the opening; the scene moves after it.
        mounted() {
            window.document.fonts?.ready.then(onFontsLoaded);
            if (opening === null && canAnimate()) {
                playOpening(host, scene);
                opening.onDone = () => !reducedMotion() && opening.scene.requestPass();
            }
        },
        setVisible(value) {
            visible = value !== false;
            scene?.update();
        },
        motionChanged() {
            if (reducedMotion()) {
                scene?.update();
            } else {
                scene?.requestPass();
            }
        },
        reveal(name, shown, mode) {
            const input = host.querySelector(`.auth-card input[name="${name}"]`);
            const button = host.querySelector(`.auth-card [data-auth-action="reveal"][data-field="${name}"]`);
            if (!input || !button) {
                return;
            }
            input.type = shown ? "text" : "password";
            const hadFocus = window.document.activeElement === button;
            button.outerHTML = revealControl(name, shown, mode);
            if (hadFocus) {
                host.querySelector(`.auth-card [data-auth-action="reveal"][data-field="${name}"]`)?.focus();
            }
        },
        destroy() {
            destroyed = true;
            scene?.update();
            caps.destroy();
            window.removeEventListener("resize", onResize);
            window.document.removeEventListener("visibilitychange", onVisibility);
        },
    };
}
