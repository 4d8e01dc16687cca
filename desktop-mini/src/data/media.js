// Which image and video addresses the pages may load, and the forms the service serves them in.
import {LEGACY_HOST, LEGACY_MEDIA_HOST, LEGACY_ORIGIN, LEGACY_WWW_HOST, PRIMARY_HOST, PRIMARY_MEDIA_HOST, RETIRED_MEDIA_HOST}
    from "@kavrion/deployment";

export const SITE_ORIGIN = LEGACY_ORIGIN;
const ALLOWED_HOSTS = new Set([
    LEGACY_HOST,
    LEGACY_WWW_HOST,
    PRIMARY_HOST,
    `www.${PRIMARY_HOST}`,
    PRIMARY_MEDIA_HOST,
    RETIRED_MEDIA_HOST,
    LEGACY_MEDIA_HOST,
]);
const ADDRESS_LIMIT = 4096;
const UNSAFE_CHARACTER = /[\\\u0000-\u001f]/;
const LINEUP_IMAGES = "/lineups/image/";
const SITE_MEDIA = "/api/media";
const ORIGINAL_IMAGES = "/lineups/image/original/";
const FALLBACK_PATH = /^\/lineups\/(?:image|video)\//;
export const PREVIEW_QUERY = "imageMogr2/thumbnail/1280x/format/webp";
export const THUMBNAIL_QUERY = "imageMogr2/thumbnail/320x/format/webp";

function allowedUrl(value) {
    if (typeof value !== "string" || value.length > ADDRESS_LIMIT || UNSAFE_CHARACTER.test(value)) {
        return null;
    }
    if (!value.startsWith("/") && !value.startsWith("https://")) {
        return null;
    }
    let url;
    try {
        url = new URL(value, SITE_ORIGIN);
    } catch {
        return null;
    }
    // The URL parser already drops the default port 443 of https.
    const accepted = url.protocol === "https:" && url.username === "" && url.password === "" && url.port === ""
        && ALLOWED_HOSTS.has(url.hostname);
    return accepted ? url : null;
}

// The full address of a service image or video, moved to the primary media host where older records
// name the same file elsewhere; the empty text when the address is refused.
export function safeMediaUrl(value) {
    const url = allowedUrl(value);
    if (url === null) {
        return "";
    }
    const onMediaHost = url.hostname === PRIMARY_MEDIA_HOST || url.hostname === RETIRED_MEDIA_HOST;
    if (onMediaHost && url.pathname.startsWith(LINEUP_IMAGES)) {
        url.hostname = PRIMARY_MEDIA_HOST;
    } else if (url.pathname.startsWith(SITE_MEDIA + LINEUP_IMAGES)) {
        url.hostname = PRIMARY_MEDIA_HOST;
        url.pathname = url.pathname.slice(SITE_MEDIA.length);
    }
    return url.href;
}

// The site's own media path for a file of a media host, tried once when the media host fails.
export function mediaFallbackUrl(value) {
    const raw = allowedUrl(value);
    if (raw === null || (raw.hostname === LEGACY_HOST && raw.pathname.startsWith(`${SITE_MEDIA}/`))) {
        return "";
    }
    const url = new URL(safeMediaUrl(value));
    if (!url.hostname.startsWith("media.") || !FALLBACK_PATH.test(url.pathname)) {
        return "";
    }
    return SITE_ORIGIN + SITE_MEDIA + url.pathname;
}

function withQuery(address, query) {
    const url = new URL(address);
    url.search = query;
    return url.href;
}

// The address, the preview to show and the thumbnail; the media host makes the smaller forms of
// its originals itself.
export function imageUrls(address, thumbnail) {
    const url = safeMediaUrl(address);
    const givenThumbnail = safeMediaUrl(thumbnail);
    const result = { url, previewUrl: url, thumbnailUrl: givenThumbnail || url };
    if (url === "") {
        return result;
    }
    const parsed = new URL(url);
    if (parsed.hostname === PRIMARY_MEDIA_HOST && parsed.pathname.startsWith(ORIGINAL_IMAGES)) {
        result.previewUrl = withQuery(url, PREVIEW_QUERY);
        if (givenThumbnail === "" || givenThumbnail === url) {
            result.thumbnailUrl = withQuery(url, THUMBNAIL_QUERY);
        }
    }
    return result;
}
