// The training exit script of the client's training workspace: run at the start of the top-level
// document of the training view, as the last part of the script the client gives that view; no
// page of the client loads it. While a training page is on screen, Escape or F11 (a real key
// press, not a held one) in the page or in any of its frames down to four levels asks the client
// to end the fullscreen presentation. Escape still reaches the trainer; F11's own default is
// prevented so that it does not start fullscreen again once the window is restored. The build
// writes the configured site hosts and the training workspace's id into the packed copy.
(() => {
    "use strict";

    const HOSTS = ["@KAVRION_PRIMARY_HOST@", "@KAVRION_LEGACY_HOST@"];
    const TRAINING_PATHS = ["/aim-duel", "/aim-demo", "/preaim", "/training"];
    const TRAINING_ROOT = "/training/";
    const CHANNEL = "kavrionTrainingPresentation";
    const EXIT_REQUEST = '{"type":"kavrion-training-presentation","action":"exit"}';
    const MAX_DEPTH = 4;

    if (window.top !== window || window.__KAVRION_WORKSPACE_ID__ !== "@KAVRION_WORKSPACE_ID_FULL_TRAINING@") {
        return;
    }
    const address = window.location;
    // The address's user name and password are only seen through a URL.
    const page = new URL(address.href);
    if (page.protocol !== "https:" || !HOSTS.includes(page.hostname) || page.port !== "" || page.username !== "" ||
        page.password !== "") {
        return;
    }

    const onTrainingPath = () => {
        const path = address.pathname;
        return TRAINING_PATHS.includes(path.replace(/\/+$/, "")) || path.startsWith(TRAINING_ROOT);
    };

    const postExit = () => {
        const handlers = window.webkit && window.webkit.messageHandlers;
        const channel = handlers && handlers[CHANNEL];
        if (channel && typeof channel.postMessage === "function") {
            channel.postMessage(EXIT_REQUEST);
        }
    };

    const onKeyDown = (event) => {
        if (!event.isTrusted || event.repeat || !onTrainingPath() || (event.key !== "Escape" && event.key !== "F11")) {
            return;
        }
        if (event.key === "F11") {
            event.preventDefault();
        }
        try {
            const doc = event.currentTarget;
            if (doc && doc.pointerLockElement && typeof doc.exitPointerLock === "function") {
                doc.exitPointerLock();
            }
            postExit();
        } catch {
            // The trainer's page must not see our failures.
        }
    };

    const attached = new WeakSet();
    const framesSeen = new WeakSet();

    const attach = (doc, depth) => {
        if (!doc || depth > MAX_DEPTH || attached.has(doc)) {
            return;
        }
        attached.add(doc);
        doc.addEventListener("keydown", onKeyDown, true);
        const attachFrame = (frame) => {
            try {
                attach(frame.contentDocument, depth + 1);
            } catch {
                // A frame of another origin cannot be entered.
            }
        };
        const scan = () => {
            for (const frame of doc.querySelectorAll("iframe")) {
                if (framesSeen.has(frame)) {
                    continue;
                }
                framesSeen.add(frame);
                frame.addEventListener("load", () => attachFrame(frame));
                attachFrame(frame);
            }
        };
        const start = () => {
            scan();
            const Observer = (doc.defaultView || window).MutationObserver;
            new Observer(scan).observe(doc.documentElement, {childList: true, subtree: true});
        };
        if (doc.documentElement) {
            start();
        } else {
            doc.addEventListener("DOMContentLoaded", start, {once: true});
        }
    };

    attach(document, 0);
})();
