// The items an account opened recently on this machine: their one stored form, how a list is read
// back from storage, and the one face of the storages the task store accepts.
import {cleanText, isCatalogueMap, ORIGIN, positiveId, sanitizeTaskPath, strategyId} from "./task-paths.js";
import {readLocal, writeLocal} from "../common/ui.js";

const RECENTS_KEY_PREFIX = "kavrion.desktop.recents.v1.";
export const MAX_RECENTS = 24;

const WORKSPACE_PATHS = Object.freeze({
    home: "/",
    maps: "/maps",
    tactics: "/tactics",
    training: "/training",
    community: "/tactics/community",
    favorites: "/favorites",
    tools: "/tools",
    settings: "/settings",
});

// Per kind of recent item: its id (null when the value is none of that kind), its canonical path, and
// whether a resumable location names that very item.
const RECENT_KINDS = Object.freeze({
    lineup: {
        id: positiveId,
        path: (id) => `/maps?lineup=${id}`,
        names: (url, id) => url.pathname === "/maps" && positiveId(url.searchParams.get("lineup")) === id,
    },
    map: {
        id: (value) => (isCatalogueMap(value) ? value : null),
        path: (id) => `/maps?mapId=${id}`,
        names: (url, id) => url.pathname === "/maps" && url.searchParams.get("mapId") === id
            && !url.searchParams.has("lineup"),
    },
    strategy: {
        id: strategyId,
        path: (id) => `/tactics?strategy=${encodeURIComponent(id)}`,
        names: (url, id) => url.pathname === "/tactics" && url.searchParams.get("strategy") === id,
    },
    workspace: {
        id: (value) => (typeof value === "string" && Object.hasOwn(WORKSPACE_PATHS, value) ? value : null),
        path: (id) => WORKSPACE_PATHS[id],
        names: (url, id, sanitized) => sanitized === WORKSPACE_PATHS[id],
    },
});

function isUnsetMapId(value) {
    return value == null || value === "" || value === 0 || value === false;
}

// A given path must be resumable and point at the very item; the stored path is always the canonical one.
function pathNamesItem(kind, value, id) {
    if (value.path == null) {
        return true;
    }
    const sanitized = sanitizeTaskPath(value.path);
    return sanitized !== null && kind.names(new URL(sanitized, ORIGIN), id, sanitized);
}

export function normalizeRecent(value, now = Date.now()) {
    if (value === null || typeof value !== "object" || !Object.hasOwn(RECENT_KINDS, value.kind)) {
        return null;
    }
    const kind = RECENT_KINDS[value.kind];
    const id = kind.id(value.id);
    const title = cleanText(value.title);
    const mapIdValid = isUnsetMapId(value.mapId) || isCatalogueMap(value.mapId);
    if (id === null || title === "" || !mapIdValid || !pathNamesItem(kind, value, id)) {
        return null;
    }
    return {
        key: `${value.kind}:${id}`,
        kind: value.kind,
        id,
        title,
        mapId: value.kind === "map" ? id : (isCatalogueMap(value.mapId) ? value.mapId : ""),
        path: kind.path(id),
        openedAt: Number.isFinite(value.openedAt) && value.openedAt >= 0 ? value.openedAt : now,
    };
}

export function recentsKey(namespace) {
    return RECENTS_KEY_PREFIX + namespace;
}

// The namespace's recents, newest first; damaged, repeated and surplus items are dropped.
export function readRecents(storage, namespace, now = Date.now()) {
    const stored = storage.read(recentsKey(namespace), []);
    const seen = new Set();
    const items = [];
    for (const value of Array.isArray(stored) ? stored : []) {
        const item = normalizeRecent(value, now);
        if (item !== null && !seen.has(item.key)) {
            seen.add(item.key);
            items.push(item);
        }
    }
    return items.sort((a, b) => b.openedAt - a.openedAt).slice(0, MAX_RECENTS);
}

export function deepCopy(value) {
    return JSON.parse(JSON.stringify(value));
}

// One face for the storages a store accepts: reads never throw, writes answer whether they held.
export function storageAdapter(storage) {
    if (storage === undefined) {
        return { read: readLocal, write: writeLocal };
    }
    if (typeof storage?.read === "function" && typeof storage?.write === "function") {
        return {
            read(key, fallback) {
                try {
                    return storage.read(key, fallback);
                } catch {
                    return fallback;
                }
            },
            write(key, value) {
                try {
                    return storage.write(key, deepCopy(value)) !== false;
                } catch {
                    return false;
                }
            },
        };
    }
    return {
        read(key, fallback) {
            try {
                return JSON.parse(storage.getItem(key)) ?? fallback;
            } catch {
                return fallback;
            }
        },
        write(key, value) {
            try {
                storage.setItem(key, JSON.stringify(value));
                return true;
            } catch {
                return false;
            }
        },
    };
}
