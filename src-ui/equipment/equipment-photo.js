// Cleaning a photo the user chose: checked by declared type, size and real type, its pixel size read
// from the header before anything is decoded, then decoded with its orientation, fitted into
// 1200 × 1200 and encoded again as WebP, which drops every piece of metadata and any animation.
import {imageError, LIMITS, MAX_IMAGE_BYTES, MAX_PHOTO_BYTES} from "./equipment-image-rules.js";
import {PHOTO_TYPES, readDataUrl, sniffType} from "./equipment-image-types.js";

const JPEG_FRAMES = new Set([0xc0, 0xc1, 0xc2, 0xc3, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd, 0xce, 0xcf]);
const JPEG_WITHOUT_LENGTH = new Set([0x01, 0xd0, 0xd1, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8]);
const WEBP_PREFIX = "data:image/webp;base64,";

const u16be = (bytes, at) => (bytes[at] << 8) | bytes[at + 1];
const u24le = (bytes, at) => bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16);
const u32be = (bytes, at) => ((bytes[at] << 24) >>> 0) + (bytes[at + 1] << 16) + (bytes[at + 2] << 8) + bytes[at + 3];
const tagAt = (bytes, at) => String.fromCharCode(...bytes.subarray(at, at + 4));

function pngSize(bytes) {
    return bytes.length >= 24 && tagAt(bytes, 12) === "IHDR"
        ? { width: u32be(bytes, 16), height: u32be(bytes, 20) }
        : null;
}

function jpegSize(bytes) {
    let at = 2;
    while (at + 4 <= bytes.length) {
        if (bytes[at] !== 0xff) {
            return null;
        }
        const marker = bytes[at + 1];
        if (marker === 0xff) {
            at += 1;
        } else if (JPEG_WITHOUT_LENGTH.has(marker)) {
            at += 2;
        } else if (marker === 0xd9 || marker === 0xda) {
            return null;
        } else if (JPEG_FRAMES.has(marker)) {
            return at + 9 <= bytes.length ? { width: u16be(bytes, at + 7), height: u16be(bytes, at + 5) } : null;
        } else {
            const length = u16be(bytes, at + 2);
            if (length < 2) {
                return null;
            }
            at += 2 + length;
        }
    }
    return null;
}

function webpSize(bytes) {
    const chunk = bytes.length >= 16 ? tagAt(bytes, 12) : "";
    if (chunk === "VP8X" && bytes.length >= 30) {
        return { width: 1 + u24le(bytes, 24), height: 1 + u24le(bytes, 27) };
    }
    if (chunk === "VP8L" && bytes.length >= 25 && bytes[20] === 0x2f) {
        return {
            width: 1 + (((bytes[22] & 0x3f) << 8) | bytes[21]),
            height: 1 + (((bytes[24] & 0x0f) << 10) | (bytes[23] << 2) | ((bytes[22] & 0xc0) >> 6)),
        };
    }
    if (chunk === "VP8 " && bytes.length >= 30 && bytes[23] === 0x9d && bytes[24] === 0x01 && bytes[25] === 0x2a) {
        return { width: (bytes[26] | (bytes[27] << 8)) & 0x3fff, height: (bytes[28] | (bytes[29] << 8)) & 0x3fff };
    }
    return null;
}

const HEADER_READERS = Object.freeze({ "image/png": pngSize, "image/jpeg": jpegSize, "image/webp": webpSize });

// The pixel size the header of a PNG, JPEG or WebP file states, or null.
export function headerSize(bytes, type) {
    const size = HEADER_READERS[type]?.(bytes) ?? null;
    return size && size.width > 0 && size.height > 0 ? size : null;
}

// How many bytes a padded Base64 text holds: three for every four characters, less one per "=".
function base64Bytes(text) {
    const padding = text.endsWith("==") ? 2 : text.endsWith("=") ? 1 : 0;
    return Math.floor(text.length / 4) * 3 - padding;
}

function checkSize({ width, height }) {
    if (width > LIMITS.photoSide || height > LIMITS.photoSide || width * height > LIMITS.photoPixels) {
        throw imageError("PHOTO_DIMENSIONS");
    }
}

async function cleaned(file) {
    const type = file?.type;
    if (!PHOTO_TYPES.includes(type)) {
        throw imageError("PHOTO_TYPE");
    }
    if (!(file.size >= 1 && file.size <= MAX_PHOTO_BYTES)) {
        throw imageError("PHOTO_TOO_LARGE");
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (sniffType(bytes) !== type) {
        throw imageError("PHOTO_TYPE");
    }
    const stated = headerSize(bytes, type);
    if (!stated) {
        throw imageError("PHOTO_DECODE");
    }
    checkSize(stated);
    const bitmap = await window.createImageBitmap(new Blob([bytes], { type }), { imageOrientation: "from-image" });
    try {
        checkSize(bitmap);
        const scale = Math.min(1, LIMITS.cleanedSide / Math.max(bitmap.width, bitmap.height));
        const canvas = window.document.createElement("canvas");
        canvas.width = Math.max(1, Math.round(bitmap.width * scale));
        canvas.height = Math.max(1, Math.round(bitmap.height * scale));
        canvas.getContext("2d").drawImage(bitmap, 0, 0, canvas.width, canvas.height);
        const src = canvas.toDataURL("image/webp", LIMITS.cleanedQuality);
        canvas.width = 1;
        canvas.height = 1;
        if (typeof src !== "string" || !src.startsWith(WEBP_PREFIX)) {
            throw imageError("PHOTO_DECODE");
        }
        if (base64Bytes(src.slice(WEBP_PREFIX.length)) > MAX_IMAGE_BYTES) {
            throw imageError("PHOTO_TOO_LARGE");
        }
        if (readDataUrl(src)?.type !== "image/webp") {
            throw imageError("PHOTO_DECODE");
        }
        return src;
    } finally {
        bitmap.close?.();
    }
}

// The photo as a WebP data URL, or an error with one of the PHOTO_ codes.
export async function cleanPhoto(file) {
    try {
        return await cleaned(file);
    } catch (error) {
        throw String(error?.code).startsWith("PHOTO_") ? error : imageError("PHOTO_DECODE");
    }
}
