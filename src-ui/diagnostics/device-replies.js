// Checks the replies of the machine inventory and of the desktop preview before anything of them
// reaches the screen. Every field is treated as hostile: wrong types, out-of-range numbers, overlong
// texts and anything but a bounded PNG or JPEG thumbnail become null or an unavailable preview.
import {cutText, finite, isPlainObject, MAX_SAFE, textList} from "./diagnostics-values.js";

export const INVALID_INVENTORY = "没有收到有效的硬件配置信息，请重新读取";

const TEXT_LENGTH = 220;
const LIST_LIMIT = 8;
const ISSUE_COUNT = 12;

const PREVIEW_WIDTH = 960;
const PREVIEW_HEIGHT = 540;
const DATA_URL_LENGTH = 2097152;
const IMAGE_PREFIXES = Object.freeze(["data:image/png;base64,", "data:image/jpeg;base64,"]);
const BASE64_BODY = /^[A-Za-z0-9+/]+={0,2}$/;
const CONTROL_CHARACTERS = /[\u0000-\u001F\u007F]/g;

// Trimmed text of at most 220 characters, or null for what is no text or blank.
function clean(value) {
    if (typeof value !== "string") {
        return null;
    }
    const text = value.trim();
    return text === "" ? null : cutText(text, TEXT_LENGTH);
}

function positive(value) {
    const number = finite(value, 0, MAX_SAFE);
    return number === null || number === 0 ? null : number;
}

const nonnegative = (value) => finite(value, 0, MAX_SAFE);

function objectOf(value) {
    return isPlainObject(value) ? value : {};
}

function listOf(value) {
    return Array.isArray(value) ? value.slice(0, LIST_LIMIT).map(objectOf) : [];
}

function systemDrive(raw) {
    const totalBytes = positive(raw.totalBytes);
    const freeBytes = totalBytes === null ? null : nonnegative(raw.freeBytes);
    return {
        label: clean(raw.label),
        totalBytes,
        freeBytes: freeBytes !== null && freeBytes <= totalBytes ? freeBytes : null,
    };
}

// Throws INVALID_INVENTORY for a reply that is not an object.
export function normalizeDeviceInventory(raw) {
    if (!isPlainObject(raw)) {
        throw new Error(INVALID_INVENTORY);
    }
    const cpu = objectOf(raw.cpu);
    const os = objectOf(raw.os);
    return {
        capturedAtMs: positive(raw.capturedAtMs),
        cpu: { name: clean(cpu.name), logicalProcessors: positive(cpu.logicalProcessors) },
        gpus: listOf(raw.gpus).map((gpu) => ({ name: clean(gpu.name) })).filter((gpu) => gpu.name !== null),
        memory: { totalBytes: positive(objectOf(raw.memory).totalBytes) },
        systemDrive: systemDrive(objectOf(raw.systemDrive)),
        os: { name: clean(os.name), version: clean(os.version), architecture: clean(os.architecture) },
        displays: listOf(raw.displays).map((display) => ({
            name: clean(display.name),
            width: positive(display.width),
            height: positive(display.height),
            refreshHz: positive(display.refreshHz),
            isPrimary: display.isPrimary === true,
        })),
        issues: textList(raw.issues, TEXT_LENGTH, ISSUE_COUNT),
    };
}

function isSize(value, limit) {
    return Number.isInteger(value) && value > 0 && value <= limit;
}

// A bounded thumbnail as a data URL: PNG or JPEG, and a Base64 body of whole four-letter groups.
function isThumbnailUrl(value) {
    if (typeof value !== "string" || value.length > DATA_URL_LENGTH) {
        return false;
    }
    const prefix = IMAGE_PREFIXES.find((candidate) => value.startsWith(candidate));
    const body = prefix ? value.slice(prefix.length) : "";
    return body.length % 4 === 0 && BASE64_BODY.test(body);
}

function deviceName(value) {
    const text = clean(value);
    return text === null ? null : text.replace(CONTROL_CHARACTERS, "").trim() || null;
}

// Never throws: a missing or malformed reply is an unavailable preview.
export function normalizeDesktopPreview(raw) {
    const reply = objectOf(raw);
    const wallpaper = objectOf(reply.wallpaper);
    const ready = wallpaper.status === "ready" && isSize(wallpaper.width, PREVIEW_WIDTH)
        && isSize(wallpaper.height, PREVIEW_HEIGHT) && isThumbnailUrl(wallpaper.dataUrl);
    return {
        deviceName: deviceName(reply.deviceName),
        wallpaper: {
            status: ready ? "ready" : "unavailable",
            source: wallpaper.source === "wallpaper-engine" ? "wallpaper-engine" : "windows",
            dataUrl: ready ? wallpaper.dataUrl : null,
            width: ready ? wallpaper.width : null,
            height: ready ? wallpaper.height : null,
            reason: ready ? null : clean(wallpaper.reason),
        },
    };
}
