// What the card studio needs of a browser, for jsdom: modal dialogs, animation frames, images that
// load when the test says so, object URLs, and canvases with a recording context whose data URL names
// the picture last drawn on it.
import {dom} from "./dom.js";
import {recordingContext} from "./recording-canvas.js";

const { window } = dom;

// src → {width, height} loads after a turn; src → a promise loads when it resolves with a size (or
// fails when it resolves with null); anything else fails.
export const imageSources = new Map();
export const contexts = new WeakMap();

class FakeImage {
    naturalWidth = 0;
    naturalHeight = 0;
    onload = null;
    onerror = null;
    #src = "";

    get src() {
        return this.#src;
    }

    set src(value) {
        this.#src = value;
        Promise.resolve(imageSources.get(value)).then((size) => {
            if (this.#src !== value) {
                return;
            }
            if (size) {
                Object.assign(this, { naturalWidth: size.width, naturalHeight: size.height });
                this.onload?.();
            } else {
                this.onerror?.();
            }
        });
    }

    removeAttribute() {
        this.#src = "";
    }
}

window.Image = FakeImage;
window.HTMLDialogElement.prototype.showModal = function showModal() {
    this.setAttribute("open", "");
};
window.HTMLDialogElement.prototype.close = function close() {
    this.removeAttribute("open");
};
window.requestAnimationFrame = (callback) => window.setTimeout(callback, 0);
window.cancelAnimationFrame = (id) => window.clearTimeout(id);

let objectUrls = 0;
window.URL.createObjectURL = () => `blob:picture-${++objectUrls}`;
window.URL.revokeObjectURL = () => {};

window.HTMLCanvasElement.prototype.getContext = function getContext(kind) {
    if (kind !== "2d") {
        return null;
    }
    if (!contexts.has(this)) {
        contexts.set(this, recordingContext());
    }
    return contexts.get(this);
};
window.HTMLCanvasElement.prototype.toDataURL = function toDataURL(type = "image/png") {
    const drawn = (contexts.get(this)?.calls ?? []).filter((call) => call.name === "drawImage").at(-1);
    const name = drawn ? drawn.args[0].src : "empty";
    const loaded = `data:${type};base64,${Buffer.from(name).toString("base64")}`;
    imageSources.set(loaded, { width: this.width, height: this.height });
    return loaded;
};

// The picture a data URL of the fake canvas was drawn from.
export function drawnFrom(dataUrl) {
    return Buffer.from(dataUrl.slice(dataUrl.indexOf(",") + 1), "base64").toString();
}

// A picked file: its bytes, as the studio reads them.
export function pickedFile(bytes, size = bytes.length) {
    return { size, arrayBuffer: async () => Uint8Array.from(bytes).buffer };
}

export function deferred() {
    let resolve;
    let reject;
    const promise = new Promise((yes, no) => {
        resolve = yes;
        reject = no;
    });
    return { promise, resolve, reject };
}

// Lets pending promises, timers and animation frames run.
export function settle(rounds = 4) {
    let chain = Promise.resolve();
    for (let round = 0; round < rounds; round += 1) {
        chain = chain.then(() => new Promise((resolve) => window.setTimeout(resolve, 0)));
    }
    return chain;
}
