// Drawing the pointer canvases from the packs' atlas images, and the one animation-frame loop that
// moves them. A canvas is drawn again only when the cell it should show changes; with reduced motion
// there is no loop and every canvas shows its role's first cell.
import {cellOrigin, findPack, frameIndex, roleOf} from "./cursor-model.js";
import {CURSOR_PACKS} from "./cursor-packs.js";

function reducedMotion() {
    return window.document.documentElement.getAttribute("data-motion") === "off"
        || window.matchMedia?.("(prefers-reduced-motion: reduce)").matches === true;
}

// `isAnimated(canvas)` says whether a canvas moves at this moment.
export function createPointerAnimation(host, { isAnimated }) {
    const atlases = new Map();
    const drawn = new WeakMap();
    let canvases = [];
    let request = null;
    let startedAt = 0;

    function redraw() {
        const elapsed = request === null ? 0 : window.performance.now() - startedAt;
        for (const { canvas, role, atlas } of canvases) {
            const cell = request !== null && isAnimated(canvas) ? frameIndex(role, elapsed) : role.first;
            if (atlas.ready && drawn.get(canvas) !== cell) {
                draw(canvas, atlas.image, cell);
            }
        }
    }

    function draw(canvas, image, cell) {
        const context = canvas.getContext("2d");
        if (!context) {
            return;
        }
        const side = CURSOR_PACKS.master;
        const { x, y } = cellOrigin(cell);
        context.imageSmoothingEnabled = false;
        context.clearRect(0, 0, side, side);
        context.drawImage(image, x, y, side, side, 0, 0, side, side);
        drawn.set(canvas, cell);
    }

    // Loaded the first time one of the pack's canvases is shown; every canvas is drawn once it is.
    function atlasOf(pack) {
        if (!atlases.has(pack.id)) {
            const atlas = { image: new window.Image(), ready: false };
            atlas.image.onload = () => {
                atlas.ready = true;
                redraw();
            };
            atlas.image.src = pack.atlas;
            atlases.set(pack.id, atlas);
        }
        return atlases.get(pack.id);
    }

    function tick() {
        request = window.requestAnimationFrame(tick);
        redraw();
    }

    function stop() {
        if (request !== null) {
            window.cancelAnimationFrame(request);
            request = null;
        }
    }

    return {
        // Takes the canvases of a new render and draws them.
        attach() {
            canvases = [...host.querySelectorAll("canvas[data-pack]")].flatMap((canvas) => {
                const pack = findPack(canvas.dataset.pack);
                const role = roleOf(pack, canvas.dataset.role);
                return role ? [{ canvas, role, atlas: atlasOf(pack) }] : [];
            });
            redraw();
        },
        // Runs the loop while `wanted` and motion is allowed; stops it otherwise.
        run(wanted) {
            if (!wanted || window.document.hidden || reducedMotion()) {
                stop();
                redraw();
                return;
            }
            if (request === null) {
                startedAt = window.performance.now();
                request = window.requestAnimationFrame(tick);
            }
        },
        stop,
        destroy() {
            stop();
            for (const atlas of atlases.values()) {
                atlas.image.onload = null;
            }
            canvases = [];
        },
    };
}
