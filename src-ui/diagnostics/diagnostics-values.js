// The value filters shared by the diagnostics pages' readers of native replies: every field of a reply
// is checked for type and range before anything of it is used or shown.
export const MAX_SAFE = Number.MAX_SAFE_INTEGER;

// The value when it is a finite number within min..max, else null.
export function finite(value, min = 0, max = MAX_SAFE) {
    return typeof value === "number" && Number.isFinite(value) && value >= min && value <= max ? value : null;
}

// The first `limit` characters of a text; a character outside the basic plane is never split.
export function cutText(text, limit) {
    if (text.length <= limit) {
        return text;
    }
    return Array.from(text.slice(0, limit * 2)).slice(0, limit).join("");
}

export function isPlainObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value);
}

// The texts of a list, each cut to `length` characters, at most the first `count` of them.
export function textList(value, length, count) {
    if (!Array.isArray(value)) {
        return [];
    }
    return value.filter((entry) => typeof entry === "string").slice(0, count).map((entry) => cutText(entry, length));
}
