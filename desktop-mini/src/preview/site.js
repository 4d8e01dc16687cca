// The service's addresses as the preview judges them, from the build's deployment values.
import {LEGACY_HOST, LEGACY_MEDIA_HOST, LEGACY_WWW_HOST, PRIMARY_HOST, PRIMARY_MEDIA_HOST, RETIRED_MEDIA_HOST}
    from "@kavrion/deployment";

// The two site domains, each bare and with its www host.
const SITE_HOSTS = new Set([PRIMARY_HOST, `www.${PRIMARY_HOST}`, LEGACY_HOST, LEGACY_WWW_HOST]);
const MEDIA_HOSTS = new Set([PRIMARY_MEDIA_HOST, LEGACY_MEDIA_HOST, RETIRED_MEDIA_HOST]);
const LINEUP_IMAGE_KEY = "lineups/image/";
const SITE_MEDIA_PATH = "/api/media/";

function httpsUrl(text) {
    if (typeof text !== "string") {
        return null;
    }
    try {
        const url = new URL(text);
        return url.protocol === "https:" && !url.username && !url.password && !url.port ? url : null;
    } catch {
        return null;
    }
}

export function isSiteAddress(text) {
    const url = httpsUrl(text);
    return url !== null && SITE_HOSTS.has(url.hostname);
}

// A lineup image on a media host, or under the site's media path.
export function isLineupImageAddress(text) {
    const url = httpsUrl(text);
    if (url === null) {
        return false;
    }
    if (MEDIA_HOSTS.has(url.hostname)) {
        return url.pathname.startsWith(`/${LINEUP_IMAGE_KEY}`);
    }
    return SITE_HOSTS.has(url.hostname) && url.pathname.startsWith(SITE_MEDIA_PATH + LINEUP_IMAGE_KEY);
}
