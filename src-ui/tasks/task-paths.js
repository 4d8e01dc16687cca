// Which locations of the official site may be stored and resumed, and the value rules for the ids
// and texts the task store keeps. Only resource identifiers survive: a resumable location is a
// relative path with a query rebuilt from the keys its page understands.
import {contentCatalog} from "../content/content-data.js";
import {LEGACY_ORIGIN} from "../deployment.js";
import {officialPath, resolveWorkspace} from "../workspace/workspace-routes.js";

// Relative site paths are read against the legacy site, the only origin whose absolute URLs resume.
export const ORIGIN = LEGACY_ORIGIN;

const MAX_PATH_LENGTH = 2048;

// Site pages other than "/maps" and "/tactics" that resume, exactly as written; their queries are dropped.
const PLAIN_PATHS = new Set([
    "/",
    "/lineups",
    "/tactics/playbook",
    "/tactics/community",
    "/tactics/help",
    "/tactics/creator",
    "/tactics/replay",
    "/tactics/replay/help",
    "/training",
    "/training/ascent",
    "/aim-duel",
    "/aim-demo",
    "/preaim",
    "/community",
    "/favorites",
    "/tools",
    "/settings",
    "/crosshairs",
    "/game",
    "/next-round",
    "/submit",
    "/ranking",
    "/profile",
    "/about",
    "/support",
    "/contact",
    "/theme-song",
    "/terms",
    "/privacy",
    "/tournaments",
    "/tournaments/new",
    "/tournaments/create",
    "/events/champions-shanghai-2026",
    "/partners",
    "/partners/quorvel",
    "/transfer",
]);
// Pages of the client itself that no workspace shows.
const CLIENT_PATHS = new Set(["/", "/tools", "/settings"]);
const SIDES = new Set(["attack", "defend", "all", "进攻", "防守", "全部"]);
// A link that carries one of these in a query key is not resumable: with it stripped, it could open
// another resource, or none, at the next start.
const SECRET_KEY = /token|share|invite|secret|credential|password|authorization/i;
const REFUSED_CHARACTER = /[\\\u0000-\u0020\u007f]/;
const CONTROL_CHARACTERS = /[\u0000-\u001f\u007f]/g;
const DOT_SEGMENT = /(?:^|\/)\.{1,2}(?:\/|$)/;
const MAP_SHORT_FORM = /^\/maps\/([a-z0-9-]+)$/;
const LINEUP_SHORT_FORM = /^\/lineups\/([0-9]+)$/;
const POSITIVE_ID = /^[0-9]{1,15}$/;
const SAFE_ID = /^[A-Za-z0-9_-]{1,120}$/;

const mapsById = new Map(contentCatalog.maps.map((map) => [map.id, map]));
const agentIds = new Set(contentCatalog.agents.map((agent) => agent.id));

export function isCatalogueMap(value) {
    return typeof value === "string" && mapsById.has(value);
}

export function cleanText(value, max = 120) {
    if (typeof value !== "string") {
        return "";
    }
    return value.replace(CONTROL_CHARACTERS, "").trim().slice(0, max);
}

export function positiveId(value) {
    if (typeof value !== "number" && typeof value !== "string") {
        return null;
    }
    const text = String(value);
    return POSITIVE_ID.test(text) && Number(text) > 0 ? Number(text) : null;
}

export function strategyId(value) {
    return typeof value === "string" && SAFE_ID.test(value) ? value : null;
}

// "/maps/<map>" and "/lineups/<id>" name the same pages as "/maps" with a query; false when the short
// form disagrees with its own query.
function expandShortForm(url) {
    const mapName = MAP_SHORT_FORM.exec(url.pathname)?.[1];
    if (mapName !== undefined) {
        const named =
            ["map", "mapId"].every((key) => !url.searchParams.has(key) || url.searchParams.get(key) === mapName);
        if (!mapsById.has(mapName) || !named) {
            return false;
        }
        url.pathname = "/maps";
        url.searchParams.set("mapId", mapName);
        return true;
    }
    const lineupDigits = LINEUP_SHORT_FORM.exec(url.pathname)?.[1];
    if (lineupDigits !== undefined) {
        const lineup = positiveId(lineupDigits);
        const query = url.searchParams.get("lineup");
        if (lineup === null || (query !== null && positiveId(query) !== lineup)) {
            return false;
        }
        url.pathname = "/maps";
        url.searchParams.set("lineup", String(lineup));
    }
    return true;
}

function queryOf(entries) {
    const query = new URLSearchParams();
    for (const [key, value] of entries) {
        if (value !== null) {
            query.append(key, value);
        }
    }
    return query;
}

function mapsQuery(params) {
    const mapId = params.get("mapId");
    const map = mapId ?? params.get("map");
    if (mapId !== null && params.has("map") && params.get("map") !== mapId) {
        return null;
    }
    const lineupText = params.get("lineup");
    const lineup = lineupText === null ? null : positiveId(lineupText);
    const agent = params.get("agent");
    const side = params.get("side");
    if ((lineupText !== null && lineup === null) || (map !== null && !mapsById.has(map))
        || (agent !== null && !agentIds.has(agent)) || (side !== null && !SIDES.has(side))) {
        return null;
    }
    return queryOf(
        [["lineup", lineup === null ? null : String(lineup)], ["mapId", map], ["agent", agent], ["side", side]]);
}

function tacticsQuery(params) {
    const strategy = params.get("strategy");
    const map = params.get("map");
    if ((strategy !== null && strategyId(strategy) === null) || (map !== null && !mapsById.has(map))) {
        return null;
    }
    return queryOf([["strategy", strategy], ["map", map]]);
}

// Only the keys a page understands, in a fixed order; null when one of them is not valid.
function rebuiltQuery(pathname, params) {
    if (pathname === "/maps") {
        return mapsQuery(params);
    }
    if (pathname === "/tactics") {
        return tacticsQuery(params);
    }
    return PLAIN_PATHS.has(pathname) ? new URLSearchParams() : null;
}

function isResumableShape(value) {
    if (typeof value !== "string" || value.length > MAX_PATH_LENGTH || REFUSED_CHARACTER.test(value)) {
        return false;
    }
    if (!value.startsWith("/") && !value.startsWith(`${ORIGIN}/`)) {
        return false;
    }
    const path = value.split(/[?#]/, 1)[0].replace(ORIGIN, "");
    return !path.includes("%") && !DOT_SEGMENT.test(path) && officialPath(value) !== null;
}

// The resumable form of a site location: a relative path with at most a rebuilt query, or null.
export function sanitizeTaskPath(value) {
    try {
        if (!isResumableShape(value)) {
            return null;
        }
        const url = new URL(value, ORIGIN);
        if (url.origin !== ORIGIN || url.username !== "" || url.password !== "" || url.hash !== "") {
            return null;
        }
        if ([...url.searchParams.keys()].some((key) => SECRET_KEY.test(key))) {
            return null;
        }
        if (resolveWorkspace(value) === null && !CLIENT_PATHS.has(url.pathname)) {
            return null;
        }
        if (!expandShortForm(url)) {
            return null;
        }
        const query = rebuiltQuery(url.pathname, url.searchParams);
        if (query === null) {
            return null;
        }
        const search = query.toString();
        return search === "" ? url.pathname : `${url.pathname}?${search}`;
    } catch {
        return null;
    }
}
