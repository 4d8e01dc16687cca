// Which workspace a link on the official site belongs to, by the workspace table that the native
// side's allow-list of workspace links is also written from, so that the page and the client agree;
// the native side checks every link again, and no URL accepted here grants any right to call native
// commands.
import {LEGACY_HOST, LEGACY_ORIGIN, PRIMARY_HOST, PRIMARY_ORIGIN} from "../deployment.js";
import {
    FULL_COMMUNITY,
    FULL_FAVORITES,
    FULL_MAPS,
    FULL_TACTICS,
    FULL_TOOLS,
    FULL_TRAINING,
    LOGIN_PATHS,
    WORKSPACE_ROUTES,
} from "./workspace-table.js";

export const workspaces = Object.freeze(
    [
        {id: FULL_MAPS, panel: "maps", title: "点位库", path: "/maps", icon: "map"},
        {id: FULL_TACTICS, panel: "tactics", title: "战术板", path: "/tactics", icon: "layers"},
        {id: FULL_TRAINING, panel: "training", title: "训练场", path: "/aim-duel", icon: "focus"},
        {id: FULL_COMMUNITY, panel: "community", title: "玩家社区", path: "/community", icon: "users"},
        {id: FULL_FAVORITES, panel: "favorites", title: "我的收藏", path: "/favorites", icon: "bookmark"},
        {id: FULL_TOOLS, panel: "tools", title: "实用工具", path: "/crosshairs", icon: "grid"},
    ].map((workspace) => Object.freeze(workspace)),
);

const TACTICS_PREFIX = "/tactics";
const BOARD_FRAGMENT = "board=";
const MAX_LINK_LENGTH = 2 * 1024 * 1024;
const MAX_QUERY_VALUE_LENGTH = 4096;
const FORBIDDEN_IN_LINK = /[\u0000-\u001f\u007f\\]/;
const CONTROL_CHARACTER = /[\u0000-\u001f\u007f]/;
const QUERY_NAME = /^[A-Za-z0-9_-]{1,64}$/;
const SHARE_FRAGMENT = /^[A-Za-z0-9_=-]{0,512}$/;
const OFFICIAL_ORIGINS = Object.freeze([PRIMARY_ORIGIN, LEGACY_ORIGIN]);
const ABSOLUTE_PREFIXES = Object.freeze(
    [PRIMARY_HOST, LEGACY_HOST].flatMap((host) => [`https://${host}/`, `https://${host}:443/`]),
);

function hasPrefix(path, prefix) {
    return path === prefix || path.startsWith(`${prefix}/`);
}

// The link without an official origin, or null when it is neither site-relative nor on an official host.
function siteRelativePart(value) {
    if (value.startsWith("/")) {
        return value;
    }
    const prefix = ABSOLUTE_PREFIXES.find((candidate) => value.startsWith(candidate));
    return prefix ? value.slice(prefix.length - 1) : null;
}

function isCleanPath(relative) {
    const rawPath = relative.split(/[?#]/, 1)[0];
    if (rawPath.includes("//") || rawPath.includes("%")) {
        return false;
    }
    return rawPath.split("/").every((segment) => segment !== "." && segment !== "..");
}

function isCleanQuery(searchParams) {
    const seen = new Set();
    for (const [name, value] of searchParams) {
        if (!QUERY_NAME.test(name) || seen.has(name)) {
            return false;
        }
        if (value.length > MAX_QUERY_VALUE_LENGTH || CONTROL_CHARACTER.test(value)) {
            return false;
        }
        seen.add(name);
    }
    return true;
}

function isCleanFragment(url) {
    const fragment = url.hash.slice(1);
    if (hasPrefix(url.pathname, TACTICS_PREFIX) && fragment.startsWith(BOARD_FRAGMENT)) {
        return true;
    }
    return SHARE_FRAGMENT.test(fragment);
}

function officialUrl(value) {
    if (typeof value !== "string" || value.length > MAX_LINK_LENGTH || FORBIDDEN_IN_LINK.test(value)) {
        return null;
    }
    const relative = siteRelativePart(value);
    if (relative === null || !isCleanPath(relative)) {
        return null;
    }
    try {
        const url = new URL(value, `${PRIMARY_ORIGIN}/`);
        const official = OFFICIAL_ORIGINS.includes(url.origin) && !url.username && !url.password;
        return official && isCleanQuery(url.searchParams) && isCleanFragment(url) ? url : null;
    } catch {
        return null;
    }
}

// The site-relative form (path, query and fragment) of a link on the official site, or null.
export function officialPath(value) {
    const url = officialUrl(value);
    return url ? url.pathname + url.search + url.hash : null;
}

function workspaceIdForPath(pathname) {
    const path = pathname.replace(/\/+$/, "");
    const route = WORKSPACE_ROUTES.find(
        ({ prefixes, exact }) => exact.includes(path) || prefixes.some((prefix) => hasPrefix(path, prefix)),
    );
    return route ? route.id : null;
}

// The workspace a link belongs to, its path replaced by the link's official path; or null.
export function resolveWorkspace(value) {
    const url = officialUrl(value);
    const id = url && workspaceIdForPath(url.pathname);
    if (!id) {
        return null;
    }
    const workspace = workspaces.find((candidate) => candidate.id === id);
    return {...workspace, path: url.pathname + url.search + url.hash };
}

// A sign-in page of the official site, with the workspace page to return to afterwards (undefined
// when "returnTo" is missing or not a workspace page); or null.
export function authenticationPath(value) {
    const url = officialUrl(value);
    if (!url || !LOGIN_PATHS.includes(url.pathname.replace(/\/+$/, ""))) {
        return null;
    }
    const returnTo = url.searchParams.get("returnTo");
    const workspace = returnTo === null ? null : resolveWorkspace(returnTo);
    return {path: url.pathname + url.search + url.hash, returnTo: workspace ? workspace.path : undefined};
}

// The workspace path of a link as the recent pages and window titles may show it: null for a link
// whose fragment carries a whole private tactics board.
export function recentWorkspacePath(value) {
    const workspace = resolveWorkspace(value);
    if (!workspace) {
        return null;
    }
    const hash = new URL(workspace.path, `${PRIMARY_ORIGIN}/`).hash.slice(1);
    return new URLSearchParams(hash).has("board") ? null : workspace.path;
}
