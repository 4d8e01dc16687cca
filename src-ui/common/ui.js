// Small helpers shared by every page module: escaping for markup, JSON values in the page's local
// storage, and the icons again for convenience.
export {brand, icon} from "./icons.js";

const ENTITIES = Object.freeze({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#39;" });

// Safe inside element content and inside attribute values in either quote mark.
export function escapeHtml(value) {
    return (value == null ? "" : String(value)).replace(/[&<>"']/g, (character) => ENTITIES[character]);
}

// The stored JSON value, or the fallback for a missing entry, stored null, damaged JSON or a storage
// that cannot be used. Never throws.
export function readLocal(key, fallback) {
    try {
        const value = JSON.parse(window.localStorage.getItem(key));
        return value === null ? fallback : value;
    } catch {
        return fallback;
    }
}

// True when the value was stored as JSON; false when it has no JSON form or the storage refused it.
// Never throws.
export function writeLocal(key, value) {
    try {
        const text = JSON.stringify(value);
        if (text === undefined) {
            return false;
        }
        window.localStorage.setItem(key, text);
        return true;
    } catch {
        return false;
    }
}
