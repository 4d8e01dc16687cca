// Display texts of the offline store, the image type of stored bytes and the row a stored copy
// stands for when the catalogue lacks it.
import {PUBLISHED} from "../data/normalise.js";

const KIB = 1024;
const MIB = 1048576;

export function sizeText(bytes) {
    if (typeof bytes !== "number" || !Number.isFinite(bytes) || bytes <= 0) {
        return "0 KB";
    }
    if (bytes < MIB) {
        return `${Math.max(1, Math.round(bytes / KIB))} KB`;
    }
    const mib = bytes / MIB;
    return mib < 10 ? `${mib.toFixed(1)} MB` : `${Math.round(mib)} MB`;
}

const twoDigits = (value) => String(value).padStart(2, "0");

export function storedDateText(ms, now = Date.now()) {
    const date = new Date(ms);
    const today = new Date(now);
    const sameDay = date.getFullYear() === today.getFullYear() && date.getMonth() === today.getMonth()
        && date.getDate() === today.getDate();
    if (sameDay) {
        return `今天 ${twoDigits(date.getHours())}:${twoDigits(date.getMinutes())}`;
    }
    return `${date.getMonth() + 1} 月 ${date.getDate()} 日`;
}

const ascii = (bytes, at, text) => [...text].every((char, i) => bytes[at + i] === char.charCodeAt(0));

// The page decides the type from the bytes themselves, whatever the entry says.
export function sniffImageType(buffer) {
    const bytes = new Uint8Array(buffer);
    if (bytes.length >= 12 && ascii(bytes, 0, "RIFF") && ascii(bytes, 8, "WEBP")) {
        return "image/webp";
    }
    if (bytes[0] === 137 && ascii(bytes, 1, "PNG")) {
        return "image/png";
    }
    if (bytes[0] === 255 && bytes[1] === 216 && bytes[2] === 255) {
        return "image/jpeg";
    }
    if (ascii(bytes, 0, "GIF8")) {
        return "image/gif";
    }
    if (bytes.length >= 12 && ascii(bytes, 4, "ftyp") && (ascii(bytes, 8, "avif") || ascii(bytes, 8, "avis"))) {
        return "image/avif";
    }
    return "application/octet-stream";
}

// A catalogue-like row for a stored copy, so the offline tab lists it with the others.
export function storedRow(entry) {
    return {
        id: entry.id,
        title: entry.title,
        mapId: entry.mapId,
        agentId: entry.agentId,
        abilityId: entry.abilityId,
        updatedAtIso: entry.updatedAtIso,
        side: entry.side === "防守" ? "防守" : "进攻",
        contentType: entry.contentType === "smoke" || entry.contentType === "wallbang" ? entry.contentType : "utility",
        ...(entry.site ? { site: entry.site } : {}),
        status: PUBLISHED,
        area: "",
        difficulty: "",
        duration: "",
        patch: "",
        previewImage: "",
        tags: [],
        recommendedWeaponIds: [],
        smokePositions: [],
        showPlayerPosition: false,
        showUtilityPosition: false,
    };
}
