// Fixtures of the equipment page's tests: a small catalogue with its picture bytes, a scripted fetch on
// the equipment-asset host, and jsdom stand-ins for the image decoding and canvas encoding that jsdom
// lacks (the real ones are tested in chromium).
import {createHash} from "node:crypto";
import {dom} from "./dom.js";
import {EQUIPMENT_CATALOG_URL} from "../../../src-ui/equipment/equipment-image-rules.js";

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

export const ORIGIN = new URL(EQUIPMENT_CATALOG_URL).origin;

// PNG-looking bytes of the given length, different per seed.
export function pictureBytes(length, seed = 1) {
    const bytes = new Uint8Array(length);
    bytes.set(PNG_SIGNATURE);
    for (let index = PNG_SIGNATURE.length; index < length; index += 1) {
        bytes[index] = (index * 31 + seed * 17) & 0xff;
    }
    return bytes;
}

export const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

export function product(id, category, name, bytes, aliases = []) {
    return {
        id,
        category,
        name,
        aliases,
        image: { path: `assets/equipment/product-${id}.png`, bytes: bytes.length, sha256: sha256(bytes) },
        sourceUrl: `${ORIGIN}/products/${id}`,
    };
}

export const VIPER = pictureBytes(300, 1);
export const WOOTING = pictureBytes(400, 2);

export function builtInCatalog() {
    return {
        schemaVersion: 1,
        revision: "built-in.1",
        products: [
            product("viper", "mouse", "Razer Viper V4 Pro", VIPER, ["Razer Viper V4 Pro White"]),
            product("wooting", "keyboard", "Wooting 60HE+", WOOTING),
        ],
    };
}

function response(address, bytes, { redirected = false, url = address, headers = {} } = {}) {
    const answer = new Response(bytes, { status: 200, headers });
    Object.defineProperty(answer, "url", { value: url });
    Object.defineProperty(answer, "redirected", { value: redirected });
    return answer;
}

// A fetch answering by path from `routes` (path → bytes, text, object as JSON, a function of the
// call, or an Error to throw); every call is kept in `calls`.
export function scriptedFetch(routes) {
    const calls = [];
    const fetch = async (address, init) => {
        calls.push({ address, init });
        const route = routes[new URL(address).pathname];
        const value = typeof route === "function" ? await route(address, init) : route;
        if (value instanceof Error || value === undefined) {
            throw value ?? new TypeError("no route");
        }
        if (value?.response) {
            return response(address, value.body, value.response);
        }
        const body = value instanceof Uint8Array || typeof value === "string" ? value : JSON.stringify(value);
        return response(address, body);
    };
    return { fetch, calls };
}

const WEBP = [..."RIFF"].map((c) => c.charCodeAt(0)).concat([30, 0, 0, 0], [..."WEBPVP8 "].map((c) => c.charCodeAt(0)));

// The image decoding and canvas of the page's window, as far as photo cleaning uses them: every
// decoded picture has the size its header states, and each encoding gives a new WebP, small unless
// `encodedLength` on the returned object asks for that many bytes.
export function installPhotoStandIns() {
    const window = dom.window;
    const control = { encodedLength: null };
    let encoded = 0;
    window.createImageBitmap = async (blob) => {
        const bytes = new Uint8Array(await blob.arrayBuffer());
        const view = new DataView(bytes.buffer);
        return { width: view.getUint32(16), height: view.getUint32(20), close() {} };
    };
    window.HTMLCanvasElement.prototype.getContext = () => ({ drawImage() {} });
    window.HTMLCanvasElement.prototype.toDataURL = function toDataURL(type) {
        encoded += 1;
        const head = [...WEBP, encoded & 0xff, (encoded >> 8) & 0xff, 0, 0];
        const bytes = new Uint8Array(Math.max(head.length, control.encodedLength ?? 0));
        bytes.set(head);
        return `data:${type};base64,${Buffer.from(bytes).toString("base64")}`;
    };
    return control;
}

// A PNG file whose header states the given size.
export function pngFile(width, height, name = "photo.png", type = "image/png") {
    const bytes = new Uint8Array(40);
    bytes.set(PNG_SIGNATURE);
    const view = new DataView(bytes.buffer);
    view.setUint32(8, 13);
    bytes.set([..."IHDR"].map((c) => c.charCodeAt(0)), 12);
    view.setUint32(16, width);
    view.setUint32(20, height);
    return new File([bytes], name, { type });
}
