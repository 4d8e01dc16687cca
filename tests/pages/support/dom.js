// Gives the page modules the browser globals they use: a jsdom window on the application's page
// origin, so that local storage and storage events behave as in the client. Import it before any
// page module.
import {JSDOM} from "jsdom";

export const PAGE_URL = "https://oriel.localhost/index.html";

export const dom = new JSDOM("<!doctype html><html><body></body></html>", {url: PAGE_URL});

globalThis.window = dom.window;
globalThis.document = dom.window.document;

// Makes every access to window.localStorage throw, as a blocked storage does; returns the undo.
export function blockStorage() {
    const original = Object.getOwnPropertyDescriptor(dom.window, "localStorage");
    Object.defineProperty(dom.window, "localStorage", {
        configurable: true,
        get() {
            throw new dom.window.DOMException("The operation is insecure.", "SecurityError");
        },
    });
    return () => {
        if (original) {
            Object.defineProperty(dom.window, "localStorage", original);
        } else {
            delete dom.window.localStorage;
        }
    };
}
