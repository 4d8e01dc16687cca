// Picture types told by their first bytes, and the data URLs the library keeps.
import {MAX_IMAGE_BYTES} from "./equipment-image-rules.js";

export const PHOTO_TYPES = Object.freeze(["image/png", "image/jpeg", "image/webp"]);
const EXTENSION_TYPES = Object.freeze({ png: "image/png", jpg: "image/jpeg", jpeg: "image/jpeg", webp: "image/webp" });
const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const DATA_URL = /^data:(image\/(?:png|jpeg|webp));base64,([A-Za-z0-9+/]*={0,2})$/;
const MAX_DATA_URL = MAX_IMAGE_BYTES * 1.4 + 100;

function startsWith(bytes, values, offset = 0) {
    return bytes.length >= offset + values.length && values.every((value, index) => bytes[offset + index] === value);
}

const ascii = (text) => [...text].map((character) => character.charCodeAt(0));

// The type the bytes are, or null.
export function sniffType(bytes) {
    if (startsWith(bytes, PNG_SIGNATURE)) {
        return "image/png";
    }
    if (startsWith(bytes, [0xff, 0xd8, 0xff])) {
        return "image/jpeg";
    }
    if (startsWith(bytes, ascii("RIFF")) && startsWith(bytes, ascii("WEBP"), 8)) {
        return "image/webp";
    }
    return null;
}

export function typeOfPath(path) {
    const extension = path.slice(path.lastIndexOf(".") + 1).toLowerCase();
    return Object.hasOwn(EXTENSION_TYPES, extension) ? EXTENSION_TYPES[extension] : null;
}

const BASE64 = new TextEncoder().encode("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
const PAD = 61; // "="

// Base64 by table into one buffer: pictures of up to 2 MiB, where btoa needs a long binary string.
function base64(bytes) {
    const out = new Uint8Array(Math.ceil(bytes.length / 3) * 4);
    let to = 0;
    for (let at = 0; at < bytes.length; at += 3) {
        const left = bytes.length - at;
        const value = (bytes[at] << 16) | ((left > 1 ? bytes[at + 1] : 0) << 8) | (left > 2 ? bytes[at + 2] : 0);
        out[to] = BASE64[value >> 18];
        out[to + 1] = BASE64[(value >> 12) & 63];
        out[to + 2] = left > 1 ? BASE64[(value >> 6) & 63] : PAD;
        out[to + 3] = left > 2 ? BASE64[value & 63] : PAD;
        to += 4;
    }
    return new TextDecoder().decode(out);
}

export function toDataUrl(type, bytes) {
    return `data:${type};base64,${base64(bytes)}`;
}

// The type and bytes of a stored data URL that is valid: bounded, Base64, 1 to 2 MiB of bytes of the
// type it claims; else null.
export function readDataUrl(value) {
    if (typeof value !== "string" || value.length > MAX_DATA_URL) {
        return null;
    }
    const match = DATA_URL.exec(value);
    if (!match || match[2].length % 4 !== 0) {
        return null;
    }
    let bytes;
    try {
        bytes = Uint8Array.from(atob(match[2]), (character) => character.charCodeAt(0));
    } catch {
        return null;
    }
    if (bytes.length < 1 || bytes.length > MAX_IMAGE_BYTES || sniffType(bytes) !== match[1]) {
        return null;
    }
    return { type: match[1], bytes };
}

export async function sha256Hex(bytes) {
    const digest = new Uint8Array(await globalThis.crypto.subtle.digest("SHA-256", bytes));
    return Array.from(digest, (value) => value.toString(16).padStart(2, "0")).join("");
}
