// Native commands and events of the assistant's pages. In the client, window.__KAVRION__ carries
// them; opened in a plain browser, the page runs the preview's substitutes instead. Which of the two
// is decided once, when the script loads.
import {createPreview} from "./preview/preview.js";

function pageBridge() {
    const bridge = window.__KAVRION__;
    return bridge && typeof bridge.invoke === "function" ? bridge : null;
}

const bridge = pageBridge();
let preview = null;

function browserPreview() {
    preview ??= createPreview(window);
    return preview;
}

export const isNative = bridge !== null;

// Resolves with the command's reply (a JSON value, or an ArrayBuffer for raw bytes) or rejects with
// the failure text.
export function invokeCommand(name, args = {}) {
    return bridge ? bridge.invoke(name, args) : browserPreview().invoke(name, args);
}

// Calls the handler with each payload of the event; resolves to the function that ends the
// subscription.
export function listenEvent(name, handler) {
    if (!bridge) {
        return Promise.resolve(browserPreview().listen(name, handler));
    }
    return bridge.listen(name, (event) => handler(event.payload));
}
