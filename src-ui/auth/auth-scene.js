// The moving scene behind the sign-in card. The clip plays one pass from its start and stops on the
// frame that equals the poster, then fades out over it. It loads nothing until the scene is about to
// move, and it never seeks inside itself: the application's asset scheme serves whole files without
// byte ranges, so a new pass only sets the time back to 0.
import {SCENE_CLIP} from "./auth-view.js";

// The media time of the frame that equals the poster.
const POSTER_FRAME_S = 2.65;

export function prefersReducedMotion() {
    return window.matchMedia?.("(prefers-reduced-motion: reduce)").matches === true;
}

export function motionSwitchedOn() {
    return window.document.documentElement.getAttribute("data-motion") !== "off";
}

// idle: poster only; held: first frame shown, waiting; run: inside a pass; rest: the pass has ended.
// The scene outlives the controller that drew it; the controller that shows it now says whether it
// may move (`setMayMove`).
export function createScene(sceneElement) {
    const clip = sceneElement.querySelector(".scene-clip");
    let mayMove = () => false;
    let phase = "idle";
    let wanted = false;
    let firstFrame = null;

    function show(visible) {
        clip.classList.toggle("is-shown", visible);
    }

    function finishPass() {
        clip.pause();
        show(false);
        phase = "rest";
    }

    function onTime() {
        if (phase === "run" && (clip.currentTime >= POSTER_FRAME_S || clip.ended)) {
            finishPass();
        }
    }

    function onError() {
        show(false);
        phase = "idle";
        wanted = false;
    }

    clip.addEventListener("timeupdate", onTime);
    clip.addEventListener("ended", onTime);
    clip.addEventListener("error", onError);

    // Starts loading the clip; settles when its first frame can be shown, or rejects.
    function load() {
        if (!firstFrame) {
            firstFrame = new Promise((resolve, reject) => {
                clip.addEventListener("loadeddata", resolve, { once: true });
                clip.addEventListener("error", reject, { once: true });
            });
            firstFrame.catch(() => {});
            clip.muted = true;
            clip.preload = "auto";
            clip.src = SCENE_CLIP;
        }
        return firstFrame;
    }

    function play() {
        clip.play()?.catch?.(() => {});
    }

    // Plays, pauses or starts a wanted pass as the conditions now allow.
    function update() {
        const moving = mayMove();
        if (!moving) {
            if (!clip.paused) {
                clip.pause();
            }
            return;
        }
        if (phase === "run" || phase === "held") {
            phase = "run";
            play();
            return;
        }
        if (wanted) {
            wanted = false;
            load().then(() => {
                clip.currentTime = 0;
                show(true);
                phase = "run";
                update();
            }, onError);
        }
    }

    return {
        load,
        setMayMove(test) {
            mayMove = test;
            update();
        },
        // Shows the first frame in place of the poster; the pass starts once the scene may move.
        hold() {
            clip.currentTime = 0;
            show(true);
            phase = "held";
        },
        // Asks for one more pass when none is running (the opening, or motion switched back on).
        requestPass() {
            if (phase !== "run" && phase !== "held") {
                wanted = true;
            }
            update();
        },
        update,
    };
}
