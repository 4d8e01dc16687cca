// Small readers shared by the normalisers: texts cut by characters (code points, so a cut never
// splits a surrogate pair), and the id rule of lineups.
export function cutText(value, limit) {
    if (typeof value !== "string") {
        return "";
    }
    if (value.length <= limit) {
        return value;
    }
    return Array.from(value).slice(0, limit).join("");
}

export function isLineupId(value) {
    return Number.isSafeInteger(value) && value > 0;
}

export function isRecord(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value);
}
