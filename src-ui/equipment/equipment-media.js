// The card's pictures: a file the user picked is checked by its header before anything decodes it and
// redrawn at the card's size, so the card never holds the original; the account avatar is taken only
// from the official site's media path.
import {PRIMARY_HOST, PRIMARY_ORIGIN} from "../deployment.js";
import {isAcceptedDataUrl} from "./equipment-model.js";
import {drawCovering} from "./equipment-render.js";
import {readImageHeader} from "./image-header.js";

export const IMAGE_ERRORS = Object.freeze({
    fileSize: "请选择 8 MB 以内的图片",
    type: "请选择 PNG、JPEG 或 WebP 图片",
    dimensions: "图片尺寸过大，请选择 1600 万像素以内的图片",
    timeout: "图片读取超时",
    unreadable: "图片无法读取",
    tooLarge: "图片内容过大，请换一张图片",
});

export const IMAGE_LIMITS = Object.freeze({ bytes: 8388608, side: 8192, area: 16000000, loadMs: 8000 });

// What a picture becomes on the card.
export const IMAGE_KINDS = Object.freeze({
    avatar: { width: 512, height: 512, type: "image/png", quality: undefined },
    cover: { width: 1080, height: 430, type: "image/jpeg", quality: 0.92 },
});

const MEDIA_PATH = "/api/media/";
const MIME_TYPES = Object.freeze({ png: "image/png", jpeg: "image/jpeg", webp: "image/webp" });

function fits(width, height) {
    return width <= IMAGE_LIMITS.side && height <= IMAGE_LIMITS.side && width * height <= IMAGE_LIMITS.area;
}

// Loads an address as an image; rejects with the timeout or unreadable text. `anonymous` loads it
// without credentials and without a referrer.
export function loadImage(source, { anonymous = false } = {}) {
    return new Promise((resolve, reject) => {
        const image = new window.Image();
        const finish = (settle, value) => {
            window.clearTimeout(timer);
            image.onload = null;
            image.onerror = null;
            settle(value);
        };
        const timer = window.setTimeout(() => {
            finish(reject, new Error(IMAGE_ERRORS.timeout));
            image.removeAttribute("src");
        }, IMAGE_LIMITS.loadMs);
        image.onload = () => finish(resolve, image);
        image.onerror = () => finish(reject, new Error(IMAGE_ERRORS.unreadable));
        if (anonymous) {
            image.crossOrigin = "anonymous";
            image.referrerPolicy = "no-referrer";
        }
        image.decoding = "async";
        image.src = source;
    });
}

// Redraws a loaded picture cover-fitted at the size of its kind and gives its data URL.
export function redrawImage(image, kind) {
    const target = IMAGE_KINDS[kind];
    const canvas = window.document.createElement("canvas");
    canvas.width = target.width;
    canvas.height = target.height;
    const context = canvas.getContext("2d");
    if (!context) {
        throw new Error(IMAGE_ERRORS.unreadable);
    }
    drawCovering(context, image, 0, 0, target.width, target.height);
    const dataUrl = canvas.toDataURL(target.type, target.quality);
    canvas.width = 1;
    canvas.height = 1;
    if (!isAcceptedDataUrl(dataUrl)) {
        throw new Error(IMAGE_ERRORS.tooLarge);
    }
    return dataUrl;
}

async function fileBytes(file) {
    return new Uint8Array(await file.arrayBuffer());
}

// The picked file as the card's data URL for its kind ("avatar" or "cover"); throws an Error whose
// message is one of IMAGE_ERRORS.
export async function sanitizeEquipmentImage(file, kind) {
    const size = file?.size;
    if (!Number.isInteger(size) || size < 1 || size > IMAGE_LIMITS.bytes) {
        throw new Error(IMAGE_ERRORS.fileSize);
    }
    const bytes = await fileBytes(file);
    const header = readImageHeader(bytes);
    if (!header) {
        throw new Error(IMAGE_ERRORS.type);
    }
    if (!fits(header.width, header.height)) {
        throw new Error(IMAGE_ERRORS.dimensions);
    }
    const address = window.URL.createObjectURL(new window.Blob([bytes], { type: MIME_TYPES[header.type] }));
    try {
        const image = await loadImage(address);
        if (!fits(image.naturalWidth, image.naturalHeight)) {
            throw new Error(IMAGE_ERRORS.dimensions);
        }
        if (!image.naturalWidth || !image.naturalHeight) {
            throw new Error(IMAGE_ERRORS.unreadable);
        }
        return redrawImage(image, kind);
    } finally {
        window.URL.revokeObjectURL(address);
    }
}

// The account avatar's address when it is an HTTPS picture of the official site's media path,
// without its query and fragment; else null.
export function accountAvatarAddress(value) {
    if (typeof value !== "string" || value.trim() === "") {
        return null;
    }
    let address;
    try {
        address = new window.URL(value, PRIMARY_ORIGIN);
    } catch {
        return null;
    }
    if (address.protocol !== "https:" || address.host !== PRIMARY_HOST || !address.pathname.startsWith(MEDIA_PATH)
        || address.username !== "" || address.password !== "") {
        return null;
    }
    address.search = "";
    address.hash = "";
    return address.href;
}
