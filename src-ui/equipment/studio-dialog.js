// What the studio's dialog needs from the document: its style sheet, linked once on demand (the
// frame's document links only its own sheets), and Tab kept inside the dialog.
const SHEET = new URL("../styles/equipment-share.css", import.meta.url).href;
// How long the first opening waits for the sheet; a document that never reports (jsdom) opens anyway.
const SHEET_WAIT_MS = 1500;
const FOCUSABLE = "button, input, select, textarea, summary, a[href], [tabindex]:not([tabindex='-1'])";

let sheetReady = null;

// Adds the sheet's link to the head once per document; resolves when it loaded, failed, or the wait ran out.
export function linkStudioSheet() {
    if (sheetReady) {
        return sheetReady;
    }
    const link = window.document.createElement("link");
    link.rel = "stylesheet";
    link.href = SHEET;
    link.dataset.equipmentShare = "";
    sheetReady = new Promise((resolve) => {
        const timer = window.setTimeout(resolve, SHEET_WAIT_MS);
        const done = () => {
            window.clearTimeout(timer);
            resolve();
        };
        link.addEventListener("load", done, { once: true });
        link.addEventListener("error", done, { once: true });
    });
    window.document.head.append(link);
    return sheetReady;
}

function isReachable(element) {
    if (element.disabled || element.type === "hidden" || element.closest("[hidden]")) {
        return false;
    }
    const closedDetails = element.closest("details:not([open])");
    return !closedDetails || element === closedDetails.querySelector(":scope > summary");
}

// Moves focus around the dialog's visible enabled controls instead of out of it.
export function wrapTab(dialog, event) {
    const controls = [...dialog.querySelectorAll(FOCUSABLE)].filter(isReachable);
    if (controls.length === 0) {
        return;
    }
    const first = controls[0];
    const last = controls[controls.length - 1];
    const current = window.document.activeElement;
    const outside = !controls.includes(current);
    if (event.shiftKey && (outside || current === first)) {
        event.preventDefault();
        last.focus();
    } else if (!event.shiftKey && (outside || current === last)) {
        event.preventDefault();
        first.focus();
    }
}
