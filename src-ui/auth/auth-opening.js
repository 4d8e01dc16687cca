// The entrance of the account gate, played once per application run when the gate first shows. Every
// animation is created paused at its start and all of them start together at one time, so elements
// that a render puts in during the entrance join it where it stands instead of starting over. The
// running animations are never read back from the document.

const EASE = "cubic-bezier(.16,1,.3,1)";
const ART_FADE = [
    { opacity: 0, easing: "linear" },
    { opacity: 0.2, offset: 0.36, easing: "cubic-bezier(.3,0,.2,1)" },
    { opacity: 1 },
];
const SCALE_IN = [{ transform: "scale(1.045)" }, { transform: "scale(1)" }];
const FADE_IN = [{ opacity: 0 }, { opacity: 1 }];

function rise(px) {
    return [{ transform: `translateY(${px}px)` }, { transform: "none" }];
}

function appear(px) {
    return [{ opacity: 0, transform: `translateY(${px}px)` }, { opacity: 1, transform: "none" }];
}

// Selector, keyframes, delay, duration, stagger and easing of each row of the entrance.
const FULL = Object.freeze([
    [".scene-poster, .scene-clip", ART_FADE, 0, 700, 0, "linear"],
    [".scene-poster, .scene-clip", SCALE_IN, 0, 1100, 0, EASE],
    [".scene-shade", ART_FADE, 0, 700, 0, "linear"],
    [".auth-card", FADE_IN, 100, 100, 0, "linear"],
    [".auth-card", rise(14), 100, 640, 0, EASE],
    [".auth-brand", rise(6), 100, 520, 0, EASE],
    [".auth-heading", rise(8), 120, 540, 0, EASE],
    [".auth-row", rise(8), 150, 560, 28, EASE],
    [".scene-kicker", appear(8), 420, 620, 0, EASE],
    [".scene-line", appear(12), 470, 700, 60, EASE],
    [".auth-bottom", FADE_IN, 620, 520, 0, EASE],
]);
const SCENE_ROWS = Object.freeze([".scene-poster, .scene-clip", ".scene-shade"]);
const REDUCED = Object.freeze([
    [".scene-poster, .scene-clip", FADE_IN, 0, 360, 0, "linear"],
    [".scene-shade", FADE_IN, 0, 360, 0, "linear"],
]);

export const ENTRANCE_MS = 1250;
export const REDUCED_ENTRANCE_MS = 360;
const SETTLE_MS = 40;

export function canAnimate() {
    return typeof window.Element?.prototype.animate === "function" && window.document.timeline !== undefined;
}

// The entrance of one gate: `attach` creates the animations of the elements under a root (paused until
// `start`, or joined to the common start time after it), the scene's only when asked, since the scene
// element outlives renders; `start` begins them all at once.
export function createEntrance({reduced}) {
    const rows = reduced ? REDUCED : FULL;
    const animations = [];
    let startTime = null;
    let finished = false;

    function attach(root, { scene }) {
        if (finished) {
            return;
        }
        for (const [selector, keyframes, delay, duration, stagger, easing] of rows) {
            if (!scene && SCENE_ROWS.includes(selector)) {
                continue;
            }
            [...root.querySelectorAll(selector)].forEach((element, index) => {
                const animation = element.animate(keyframes, {
                    delay: delay + index * stagger,
                    duration,
                    easing,
                    fill: "backwards",
                });
                if (startTime === null) {
                    animation.pause();
                } else {
                    animation.startTime = startTime;
                }
                animations.push(animation);
            });
        }
    }

    return {
        attach,
        // Starts every animation at one time; resolves when the entrance is over.
        start() {
            startTime = window.document.timeline.currentTime;
            for (const animation of animations) {
                animation.startTime = startTime;
            }
            const length = (reduced ? REDUCED_ENTRANCE_MS : ENTRANCE_MS) + SETTLE_MS;
            return new Promise((resolve) => setTimeout(resolve, length)).then(() => {
                finished = true;
                animations.length = 0;
            });
        },
        cancel() {
            finished = true;
            for (const animation of animations) {
                animation.cancel();
            }
        },
        get running() {
            return startTime !== null && !finished;
        },
    };
}
