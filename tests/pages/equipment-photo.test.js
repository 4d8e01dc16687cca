import assert from "node:assert/strict";
import {test} from "node:test";

import {headerSize} from "../../src-ui/equipment/equipment-photo.js";

const ascii = (text) => [...text].map((character) => character.charCodeAt(0));
const le24 = (value) => [value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff];

function png(width, height) {
    const bytes = new Uint8Array(24);
    bytes.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, ...ascii("IHDR")]);
    new DataView(bytes.buffer).setUint32(16, width);
    new DataView(bytes.buffer).setUint32(20, height);
    return bytes;
}

const riff = (chunk, body) => Uint8Array.from([...ascii("RIFF"), 0, 0, 0, 0, ...ascii("WEBP"), ...ascii(chunk), 0, 0, 0, 0, ...body]);
const jpeg = (...segments) => Uint8Array.from([0xff, 0xd8, ...segments.flat()]);
const app0 = [0xff, 0xe0, 0x00, 0x04, 0x00, 0x00];
const sof = (marker, width, height) => [0xff, marker, 0x00, 0x11, 0x08, height >> 8, height & 0xff, width >> 8, width & 0xff];

test("the pixel size comes from the header, bounded by the bytes there are", () => {
    const cases = [
        ["png", png(4000, 3000), "image/png", { width: 4000, height: 3000 }],
        ["png cut in the header", png(4000, 3000).slice(0, 23), "image/png", null],
        ["png without IHDR", Uint8Array.from([...png(1, 1).slice(0, 12), ...ascii("IDAT"), 0, 0, 0, 1, 0, 0, 0, 1]), "image/png", null],
        ["png of zero width", png(0, 10), "image/png", null],
        ["jpeg after an APP0", jpeg(app0, sof(0xc0, 5000, 4000)), "image/jpeg", { width: 5000, height: 4000 }],
        ["progressive jpeg", jpeg(sof(0xc2, 640, 480)), "image/jpeg", { width: 640, height: 480 }],
        ["jpeg without a frame", jpeg(app0, [0xff, 0xda, 0x00, 0x02]), "image/jpeg", null],
        ["jpeg cut in its frame", jpeg(sof(0xc0, 640, 480)).slice(0, 9), "image/jpeg", null],
        ["jpeg with a bad length", jpeg([0xff, 0xe1, 0x00, 0x01]), "image/jpeg", null],
        ["jpeg with a stray byte", jpeg([0x12, 0x34, 0x56, 0x78]), "image/jpeg", null],
        ["webp VP8X", riff("VP8X", [0, 0, 0, 0, ...le24(8999), ...le24(99)]), "image/webp", { width: 9000, height: 100 }],
        ["webp VP8L", riff("VP8L", [0x2f, 0xff, 0x3f, 0x00, 0x00]), "image/webp", { width: 16384, height: 1 }],
        ["webp VP8", riff("VP8 ", [0, 0, 0, 0x9d, 0x01, 0x2a, 0x80, 0x02, 0xe0, 0x01]), "image/webp", { width: 640, height: 480 }],
        ["webp VP8 without its start code", riff("VP8 ", [0, 0, 0, 0, 0, 0, 0x80, 0x02, 0xe0, 0x01]), "image/webp", null],
        ["webp cut short", riff("VP8X", [0, 0]), "image/webp", null],
        ["other type", png(1, 1), "image/gif", null],
    ];
    for (const [name, bytes, type, expected] of cases) {
        assert.deepEqual(headerSize(bytes, type), expected, name);
    }
});
