// The type and size of a picture file from its first bytes, before anything decodes it. The bytes come
// from a file the user picked, so every read is checked against the buffer's length first.
const PNG_SIGNATURE = Object.freeze([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
// The start-of-frame markers that carry the picture's size (not DHT C4, JPG C8 or DAC CC).
const JPEG_FRAME_MARKERS = new Set([0xc0, 0xc1, 0xc2, 0xc3, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd, 0xce, 0xcf]);
const JPEG_START_OF_SCAN = 0xda;
const JPEG_END = 0xd9;
const VP8L_SIGNATURE = 0x2f;
const VP8_START_CODE = Object.freeze([0x9d, 0x01, 0x2a]);

function has(bytes, offset, count) {
    return offset >= 0 && offset + count <= bytes.length;
}

function matches(bytes, offset, expected) {
    return has(bytes, offset, expected.length) && expected.every((value, index) => bytes[offset + index] === value);
}

function ascii(bytes, offset, text) {
    return matches(bytes, offset, Array.from(text, (character) => character.charCodeAt(0)));
}

function bigEndian(bytes, offset, count) {
    let value = 0;
    for (let index = 0; index < count; index += 1) {
        value = value * 256 + bytes[offset + index];
    }
    return value;
}

function littleEndian(bytes, offset, count) {
    let value = 0;
    for (let index = count - 1; index >= 0; index -= 1) {
        value = value * 256 + bytes[offset + index];
    }
    return value;
}

function png(bytes) {
    if (!matches(bytes, 0, PNG_SIGNATURE) || !ascii(bytes, 12, "IHDR") || !has(bytes, 16, 13)
        || bigEndian(bytes, 8, 4) !== 13) {
        return null;
    }
    return { type: "png", width: bigEndian(bytes, 16, 4), height: bigEndian(bytes, 20, 4) };
}

// Walks the marker segments up to the first frame header; the scan data after SOS is never read.
function jpeg(bytes) {
    if (!matches(bytes, 0, [0xff, 0xd8])) {
        return null;
    }
    let offset = 2;
    while (has(bytes, offset, 2)) {
        if (bytes[offset] !== 0xff) {
            return null;
        }
        const marker = bytes[offset + 1];
        if (marker === 0xff) {
            offset += 1; // a fill byte before the marker
            continue;
        }
        if (marker === 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            offset += 2; // a marker without a segment
            continue;
        }
        if (marker === JPEG_START_OF_SCAN || marker === JPEG_END || !has(bytes, offset + 2, 2)) {
            return null;
        }
        const length = bigEndian(bytes, offset + 2, 2);
        if (length < 2) {
            return null;
        }
        if (JPEG_FRAME_MARKERS.has(marker)) {
            if (length < 7 || !has(bytes, offset + 4, 5)) {
                return null;
            }
            return { type: "jpeg", width: bigEndian(bytes, offset + 7, 2), height: bigEndian(bytes, offset + 5, 2) };
        }
        offset += 2 + length;
    }
    return null;
}

function webp(bytes) {
    if (!ascii(bytes, 0, "RIFF") || !ascii(bytes, 8, "WEBP")) {
        return null;
    }
    if (ascii(bytes, 12, "VP8X") && has(bytes, 24, 6)) {
        return { type: "webp", width: littleEndian(bytes, 24, 3) + 1, height: littleEndian(bytes, 27, 3) + 1 };
    }
    if (ascii(bytes, 12, "VP8L") && has(bytes, 20, 5) && bytes[20] === VP8L_SIGNATURE) {
        const bits = littleEndian(bytes, 21, 4);
        return { type: "webp", width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
    }
    if (ascii(bytes, 12, "VP8 ") && matches(bytes, 23, VP8_START_CODE) && has(bytes, 26, 4)) {
        return {
            type: "webp",
            width: littleEndian(bytes, 26, 2) & 0x3fff,
            height: littleEndian(bytes, 28, 2) & 0x3fff,
        };
    }
    return null;
}

// {type "png", "jpeg" or "webp", width, height} of a PNG, JPEG or WebP file, or null.
export function readImageHeader(bytes) {
    const header = png(bytes) ?? jpeg(bytes) ?? webp(bytes);
    return header && header.width > 0 && header.height > 0 ? header : null;
}
