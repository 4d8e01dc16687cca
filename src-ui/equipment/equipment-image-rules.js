// The limits, time spans and error codes of the product image library, in one place.
import {EQUIPMENT_IMAGE_ORIGIN} from "../deployment.js";

export const EQUIPMENT_CATALOG_URL = new URL("/catalog-v1.json", EQUIPMENT_IMAGE_ORIGIN).href;

export const MAX_IMAGE_BYTES = 2097152; // a product picture, a cleaned photo
export const MAX_PHOTO_BYTES = 10485760; // a photo file as chosen
export const MAX_CACHE_BYTES = 25165824; // data-URL characters: the picture cache, and each account's photos
export const MAX_CATALOG_BYTES = 1048576; // a downloaded catalogue

export const LIMITS = Object.freeze({
    updateIntervalMs: 86400000,
    networkTimeoutMs: 15000,
    retryPauseMs: 300000,
    databaseOpenMs: 3000,
    photoSide: 8192,
    photoPixels: 16000000,
    cleanedSide: 1200,
    cleanedQuality: 0.88,
    storedImages: 2000,
    products: 2000,
    aliases: 24,
    nameUnits: 180,
    sourceUrl: 2048,
});

export const ERROR_CODES = Object.freeze([
    "INVALID_CATALOG", "UPDATE_FAILED", "IMAGE_TOO_LARGE", "IMAGE_INTEGRITY", "IMAGE_FAILED", "STORAGE_UNAVAILABLE",
    "CANCELLED", "ACCOUNT_REQUIRED", "INVALID_MODEL", "PHOTO_TYPE", "PHOTO_TOO_LARGE", "PHOTO_DIMENSIONS",
    "PHOTO_DECODE", "PHOTO_STORAGE_FULL",
]);

// An error whose message and code are one of the codes above.
export function imageError(code) {
    const error = new Error(code);
    error.code = code;
    return error;
}

export function codeOf(error, fallback) {
    return ERROR_CODES.includes(error?.code) ? error.code : fallback;
}
