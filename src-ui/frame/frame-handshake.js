// The start-up handshake. The native window opens hidden and is shown when the page reports that its
// first frame, fonts and sign-in scene included, has been painted. A hidden web view paints no frames
// and may hold fonts and images back, so every wait is bounded by a timer of its own.
const SCENE_WAIT_MS = 700;
const FRAME_WAIT_MS = 120;

function delay(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// Settles once the step does, whatever its outcome; a missing step counts as done.
function settled(step) {
    try {
        return Promise.resolve(step?.()).catch(() => {});
    } catch {
        return Promise.resolve();
    }
}

function twoFrames(window) {
    if (typeof window.requestAnimationFrame !== "function") {
        return Promise.resolve();
    }
    return new Promise((resolve) => window.requestAnimationFrame(() => window.requestAnimationFrame(resolve)));
}

function framesOrTimeout(window) {
    return Promise.race([twoFrames(window), delay(FRAME_WAIT_MS)]);
}

// `reportReady` is the native "ready" call, absent in a plain browser.
export async function runHandshake(window, {reportReady}) {
    const { document } = window;
    const scene = document.querySelector(".account-scene img");
    const painted = Promise.all([settled(() => document.fonts?.ready), settled(() => scene?.decode())]);
    await Promise.race([painted, delay(SCENE_WAIT_MS)]);
    await framesOrTimeout(window);
    if (reportReady) {
        await settled(reportReady);
    }
    await framesOrTimeout(window);
    document.documentElement.setAttribute("data-window-ready", "");
}
