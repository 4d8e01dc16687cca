// JSON values in the page's web storage under a size cap. A storage that cannot be reached, a text
// above the cap or one that does not parse all read as nothing; failed writes are dropped.
export const SAVED_AT_LEEWAY_MS = 60000;

export function pageStorage() {
    try {
        return window.localStorage;
    } catch {
        return null;
    }
}

export function readStored(storage, key, cap) {
    try {
        const text = storage?.getItem(key);
        return typeof text === "string" && text.length <= cap ? JSON.parse(text) : null;
    } catch {
        return null;
    }
}

export function writeStored(storage, key, cap, value) {
    const text = JSON.stringify(value);
    if (text.length > cap) {
        return;
    }
    try {
        storage?.setItem(key, text);
    } catch {
        // The value is only lost for the next start.
    }
}

// A stored time is believed when it lies in the past or at most a minute ahead (clock drift).
export function isValidSavedAt(value, now) {
    return typeof value === "number" && Number.isFinite(value) && value > 0 && value <= now + SAVED_AT_LEEWAY_MS;
}
