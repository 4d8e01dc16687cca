// Pure helpers over the service's lineup records: which records are published lineups, which image
// addresses a page may load, and the canonical, preview and thumbnail forms of the service's images.
import { contentCatalog } from "./content-data.js";
import {
    LEGACY_HOST,
    LEGACY_MEDIA_HOST,
    LEGACY_ORIGIN,
    LEGACY_WWW_HOST,
    PRIMARY_MEDIA_HOST,
    RETIRED_MEDIA_HOST,
} from "../deployment.js";

// The hosts lineup images and videos may be loaded from.
export const mediaHosts = Object.freeze([
    LEGACY_HOST,
    LEGACY_WWW_HOST,
    RETIRED_MEDIA_HOST,
    PRIMARY_MEDIA_HOST,
    LEGACY_MEDIA_HOST,
]);

const CATALOGUE_SHAPE_ERROR = "点位目录格式无法识别，请稍后重试";
const PUBLISHED = "已发布";

// An embedded picture of the game catalogue; the character class leaves no room for "..".
const EMBEDDED_PICTURE = /^assets\/valorant\/[A-Za-z0-9/-]+\.(?:[pP][nN][gG]|[wW][eE][bB][pP])$/;
const UNSAFE_CHARACTER = /[\\\u0000-\u001f]/;

const MOVED_TO_PRIMARY = "/lineups/image/";
const SITE_MEDIA_PREFIX = "/api/media";
const ORIGINAL_IMAGES = "/lineups/image/original/";
const PREVIEW_QUERY = "imageMogr2/thumbnail/1280x/format/webp";
const THUMBNAIL_QUERY = "imageMogr2/thumbnail/320x/format/webp";

function isEmbeddedPath(address) {
    return address.startsWith("assets/");
}

// The address when a page may load it: an embedded picture of the catalogue unchanged, or the full
// HTTPS URL of a media host (a path is read against the legacy site). Else the empty text.
export function safeContentAsset(value) {
    if (typeof value !== "string" || UNSAFE_CHARACTER.test(value)) {
        return "";
    }
    if (isEmbeddedPath(value)) {
        return EMBEDDED_PICTURE.test(value) ? value : "";
    }
    if (!value.startsWith("/") && !value.startsWith("https://")) {
        return "";
    }
    let url;
    try {
        url = new URL(value, LEGACY_ORIGIN);
    } catch {
        return "";
    }
    const accepted = url.protocol === "https:" && url.username === "" && url.password === ""
        && mediaHosts.includes(url.hostname) && url.port === "";
    return accepted ? url.href : "";
}

// Service images live on the primary media host; older records name the same file elsewhere.
function canonicalImageAddress(value) {
    const address = safeContentAsset(value);
    if (address === "" || isEmbeddedPath(address)) {
        return address;
    }
    const url = new URL(address);
    const onMediaHost = url.hostname === RETIRED_MEDIA_HOST || url.hostname === PRIMARY_MEDIA_HOST;
    const onSite = url.hostname === LEGACY_HOST || url.hostname === LEGACY_WWW_HOST;
    if (onMediaHost && url.pathname.startsWith(MOVED_TO_PRIMARY)) {
        url.hostname = PRIMARY_MEDIA_HOST;
    } else if (onSite && url.pathname.startsWith(SITE_MEDIA_PREFIX + MOVED_TO_PRIMARY)) {
        url.hostname = PRIMARY_MEDIA_HOST;
        url.pathname = url.pathname.slice(SITE_MEDIA_PREFIX.length);
    } else {
        return address;
    }
    return url.href;
}

function withQuery(address, query) {
    const url = new URL(address);
    url.search = query;
    return url.href;
}

// The full image, a 1280-wide preview and a 320-wide thumbnail. The image host makes the two smaller
// forms of its originals; any other address serves all three, unless an explicit thumbnail differs.
export function contentImageSources(source, explicitThumbnail) {
    const original = canonicalImageAddress(source);
    let preview = original;
    let generatedThumbnail = original;
    if (original !== "" && !isEmbeddedPath(original)) {
        const url = new URL(original);
        if (url.hostname === PRIMARY_MEDIA_HOST && url.pathname.startsWith(ORIGINAL_IMAGES)) {
            preview = withQuery(original, PREVIEW_QUERY);
            generatedThumbnail = withQuery(original, THUMBNAIL_QUERY);
        }
    }
    const explicit = canonicalImageAddress(explicitThumbnail);
    const thumbnail = explicit !== "" && explicit !== original ? explicit : generatedThumbnail;
    return { original, preview, thumbnail };
}

function isPublishedLineup(record, mapIds) {
    return record !== null && typeof record === "object"
        && Number.isSafeInteger(record.id) && record.id > 0
        && mapIds.has(record.mapId)
        && typeof record.title === "string" && /\S/.test(record.title)
        && (record.status == null || record.status === "" || record.status === PUBLISHED);
}

// The published lineups of a catalogue or detail reply (an array, or an object with a `lineups`
// array), unchanged and in their order; the first record of an id wins. Throws on any other shape.
export function normalizePublishedLineups(reply, catalog = contentCatalog) {
    const records = Array.isArray(reply) ? reply : reply?.lineups;
    if (!Array.isArray(records)) {
        throw new Error(CATALOGUE_SHAPE_ERROR);
    }
    const mapIds = new Set(catalog.maps.map((map) => map.id));
    const seen = new Set();
    return records.filter((record) => {
        if (!isPublishedLineup(record, mapIds) || seen.has(record.id)) {
            return false;
        }
        seen.add(record.id);
        return true;
    });
}
