// The service's catalogue rows, lineup details and media items, checked and cut to the sizes the
// pages rely on. Anything that fails a required rule is dropped (null).
import {safeMediaUrl} from "./media.js";
import {cutText, isLineupId, isRecord} from "./text-limits.js";

export const PUBLISHED = "已发布";
const SIDES = new Set(["进攻", "防守"]);
const CONTENT_TYPES = new Set(["smoke", "wallbang"]);
const TEXTS = { agentId: 80, abilityId: 100, area: 500, difficulty: 30, duration: 30, patch: 80, updatedAtIso: 80 };
const OPTIONAL_TEXTS = { site: 16, launchSite: 16, purpose: 80, primaryWeaponId: 80, contributorNickname: 100, metadataStatus: 30 };
const LIST_LIMIT = 30;
const LIST_ITEM_LIMIT = 100;
const POINTS = ["playerPosition", "utilityPosition", "position"];
const SMOKE_LIMIT = 20;
const SMOKE_TEXT_LIMIT = 100;
const SMOKE_RADIUS_LIMIT = 50;
const TITLE_LIMIT = 500;
const MAP_ID_LIMIT = 80;
const DESCRIPTION_LIMIT = 16000;
const DETAIL_IMAGE_LIMIT = 40;
const MEDIA_TEXTS = { id: 100, name: 200, description: 4000 };
const ORIGINAL_QUALITY = "source_original";

export const isPublished = (status) => status === undefined || status === null || status === PUBLISHED;

function textList(value) {
    if (!Array.isArray(value)) {
        return [];
    }
    return value.filter((item) => typeof item === "string").slice(0, LIST_LIMIT).map((item) => cutText(item, LIST_ITEM_LIMIT));
}

const inPercent = (value) => typeof value === "number" && Number.isFinite(value) && value >= 0 && value <= 100;

function point(value) {
    return isRecord(value) && inPercent(value.x) && inPercent(value.y) ? { x: value.x, y: value.y } : null;
}

function smokePositions(value) {
    if (!Array.isArray(value)) {
        return [];
    }
    return value.filter((item) => point(item) !== null).slice(0, SMOKE_LIMIT).map((item) => {
        const radius = typeof item.radius === "number" && Number.isFinite(item.radius)
            ? Math.min(Math.max(item.radius, 0), SMOKE_RADIUS_LIMIT) : 0;
        return {
            x: item.x,
            y: item.y,
            id: cutText(item.id, SMOKE_TEXT_LIMIT),
            label: cutText(item.label, SMOKE_TEXT_LIMIT),
            radius,
        };
    });
}

// One catalogue row, or null when the source fails a required rule.
export function normaliseRow(source) {
    if (!isRecord(source) || !isLineupId(source.id) || !isPublished(source.status) || !SIDES.has(source.side)) {
        return null;
    }
    const title = cutText(source.title, TITLE_LIMIT);
    const mapId = cutText(source.mapId, MAP_ID_LIMIT);
    if (title.trim() === "" || mapId === "") {
        return null;
    }
    const row = { id: source.id, title, mapId, side: source.side, status: PUBLISHED };
    for (const [key, limit] of Object.entries(TEXTS)) {
        row[key] = cutText(source[key], limit);
    }
    row.contentType = CONTENT_TYPES.has(source.contentType) ? source.contentType : "utility";
    for (const [key, limit] of Object.entries(OPTIONAL_TEXTS)) {
        const text = cutText(source[key], limit);
        if (text !== "") {
            row[key] = text;
        }
    }
    row.previewImage = safeMediaUrl(source.previewImage);
    row.tags = textList(source.tags);
    row.recommendedWeaponIds = textList(source.recommendedWeaponIds);
    for (const key of POINTS) {
        const value = point(source[key]);
        if (value !== null) {
            row[key] = value;
        }
    }
    row.showPlayerPosition = source.showPlayerPosition !== false;
    row.showUtilityPosition = source.showUtilityPosition !== false;
    row.smokePositions = smokePositions(source.smokePositions);
    return row;
}

// One image or video of a detail, or null.
export function normaliseMediaItem(source, kind) {
    if (!isRecord(source) || (source.kind !== undefined && source.kind !== null && source.kind !== kind)) {
        return null;
    }
    const url = safeMediaUrl(source.url);
    if (url === "") {
        return null;
    }
    const item = { url, kind };
    for (const [key, limit] of Object.entries(MEDIA_TEXTS)) {
        item[key] = cutText(source[key], limit);
    }
    const thumbnailUrl = safeMediaUrl(source.thumbnailUrl);
    if (thumbnailUrl !== "") {
        item.thumbnailUrl = thumbnailUrl;
    }
    item.sourceQuality = source.sourceQuality === ORIGINAL_QUALITY ? ORIGINAL_QUALITY : "legacy_optimized";
    return item;
}

// Whether a source image counts: the stored copy's image indexes follow these source positions.
export const isImageItem = (source) => normaliseMediaItem(source, "image") !== null;

// A lineup detail, or null when it is not valid.
export function normaliseDetail(source) {
    const row = normaliseRow(source);
    if (row === null || !Array.isArray(source.images)) {
        return null;
    }
    const images = source.images.slice(0, DETAIL_IMAGE_LIMIT).map((item) => normaliseMediaItem(item, "image"))
        .filter((item) => item !== null);
    const video = normaliseMediaItem(source.video, "video");
    return { ...row, description: cutText(source.description, DESCRIPTION_LIMIT), images, ...(video ? { video } : {}) };
}
