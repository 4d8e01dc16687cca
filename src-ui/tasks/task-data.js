// The main window's read-only model of what the user can come back to: the service's published
// lineups (cached in web storage so they show before the network answers), the signed-in user's own
// strategies and favourite lineup ids (memory only, never stored), and the items this account opened
// recently on this machine. Nothing of it throws once created: failures become entries of `errors`.
import {contentCatalog} from "../content/content-data.js";
import {normalizePublishedLineups} from "../content/content.js";
import {displayTask, taskGameSearchTerms} from "./task-display.js";
import {cleanText, sanitizeTaskPath} from "./task-paths.js";
import {deepCopy, MAX_RECENTS, normalizeRecent, readRecents, recentsKey, storageAdapter} from "./task-recents.js";
import {
    lineupHaystack,
    lineupResult,
    mapResult,
    mapsById,
    normalizeFavorites,
    normalizeStrategies,
    storedResult,
    strategyHaystack,
    strategyResult,
} from "./task-rows.js";

export {sanitizeTaskPath, sanitizeTaskPath as safeTaskPath};

const CATALOG_CACHE_KEY = "kavrion.desktop.public-lineups.v1";
const GUEST_NAMESPACE = "guest";
const USER_NAMESPACE_PREFIX = "user-";
const ACCOUNT_ID = /^[A-Za-z0-9_-]{1,120}$/;
const MAX_SEARCH_RESULTS = 60;

const STORE_WITHOUT_API = "Task store requires api.request";
const LOAD_ERRORS = Object.freeze({
    lineups: "点位目录暂时未能更新",
    strategies: "个人战术暂时未能读取",
    favorites: "收藏暂时未能读取",
});
const STORAGE_ERROR = "最近记录暂时无法保存";

function fold(text) {
    return text.normalize("NFKC").toLocaleLowerCase("zh-CN");
}

function termsOf(query) {
    return fold(cleanText(query, 200)).split(/\s+/).filter((term) => term !== "");
}

function isSearchable(field) {
    return (typeof field === "string" && field !== "") || Number.isFinite(field);
}

function matches(fields, terms) {
    const haystack = fold(fields.filter(isSearchable).join(" "));
    return terms.every((term) => haystack.includes(term));
}

function accountNamespace(account) {
    const id = account?.id;
    if (typeof id === "number" && Number.isSafeInteger(id) && id > 0) {
        return USER_NAMESPACE_PREFIX + String(id);
    }
    return typeof id === "string" && ACCOUNT_ID.test(id) ? USER_NAMESPACE_PREFIX + id : GUEST_NAMESPACE;
}

export function createTaskStore({api, storage, onChange = () => {}} = {}) {
    if (typeof api?.request !== "function") {
        throw new Error(STORE_WITHOUT_API);
    }
    const store = storageAdapter(storage);
    let namespace = GUEST_NAMESPACE;
    let signedIn = false;
    let generation = 0;
    let disposed = false;
    let lineups = [];
    let lineupsById = new Map();
    let strategies = [];
    let favorites = [];
    let recents = readRecents(store, namespace);
    let loading = false;
    let errors = {};

    function setLineups(list) {
        lineups = list;
        lineupsById = new Map(list.map((lineup) => [lineup.id, lineup]));
    }

    try {
        setLineups(normalizePublishedLineups(store.read(CATALOG_CACHE_KEY, null)?.lineups));
    } catch {
        // A broken cache must never hide live data: the catalogue starts empty.
    }

    // A recent item shows the current title and picture of what the store holds, else what was stored.
    function liveResult(item) {
        if (item.kind === "lineup" && lineupsById.has(item.id)) {
            return lineupResult(lineupsById.get(item.id));
        }
        const strategy = item.kind === "strategy" ? strategies.find((held) => held.id === item.id) : undefined;
        if (strategy) {
            return strategyResult(strategy);
        }
        return item.kind === "map" ? mapResult(mapsById.get(item.id)) : null;
    }

    function recentResult(item) {
        return {...(liveResult(item) ?? storedResult(item)), openedAt: item.openedAt };
    }

    function snapshot() {
        return deepCopy({ lineups, strategies, favorites, recents: recents.map(recentResult), loading, errors });
    }

    function changed() {
        if (disposed) {
            return;
        }
        try {
            onChange(snapshot());
        } catch {
            // A failing view must never stop the store, least of all in the middle of an account switch.
        }
    }

    function writeRecents() {
        if (store.write(recentsKey(namespace), recents)) {
            delete errors.storage;
        } else {
            errors.storage = STORAGE_ERROR;
        }
    }

    function setIdentity(account) {
        const next = accountNamespace(account);
        if (disposed || next === namespace) {
            return snapshot();
        }
        generation += 1;
        namespace = next;
        signedIn = next !== GUEST_NAMESPACE;
        strategies = [];
        favorites = [];
        loading = false;
        errors = {};
        recents = readRecents(store, namespace);
        changed();
        return snapshot();
    }

    // What a load asks for, how a reply replaces what is held, and what a failure leaves: a failed
    // catalogue keeps the cached or earlier one; failed private lists are emptied, so that no view
    // shows another moment's private data as current.
    const sources = {
        lineups: {
            path: "/api/lineups/catalog",
            apply(reply) {
                setLineups(normalizePublishedLineups(reply));
                store.write(CATALOG_CACHE_KEY, { savedAt: new Date().toISOString(), lineups });
            },
            forget() {},
        },
        strategies: {
            path: "/api/tactics/strategies",
            apply(reply) {
                strategies = normalizeStrategies(reply);
            },
            forget() {
                strategies = [];
            },
        },
        favorites: {
            path: "/api/favorites",
            apply(reply) {
                favorites = normalizeFavorites(reply);
            },
            forget() {
                favorites = [];
            },
        },
    };

    // One request of a load: its reply or failure counts only while no later load, account switch or
    // dispose has taken over.
    async function refresh(key, isCurrent) {
        const source = sources[key];
        try {
            const reply = await api.request({ path: source.path, method: "GET" });
            if (isCurrent()) {
                source.apply(reply);
                changed();
            }
        } catch {
            if (isCurrent()) {
                source.forget();
                errors[key] = LOAD_ERRORS[key];
                changed();
            }
        }
    }

    async function load({ includeCatalog = true } = {}) {
        if (disposed) {
            return snapshot();
        }
        generation += 1;
        const epoch = generation;
        const isCurrent = () => !disposed && generation === epoch;
        loading = true;
        errors = {};
        changed();
        const keys = [];
        if (includeCatalog === true || lineups.length === 0) {
            keys.push("lineups");
        }
        if (signedIn) {
            keys.push("strategies", "favorites");
        }
        await Promise.all(keys.map((key) => refresh(key, isCurrent)));
        if (isCurrent()) {
            loading = false;
            changed();
        }
        return snapshot();
    }

    function remember(value) {
        const item = disposed ? null : normalizeRecent(value);
        if (item === null) {
            return false;
        }
        item.openedAt = Date.now();
        recents = [item, ...recents.filter((recent) => recent.key !== item.key)].slice(0, MAX_RECENTS);
        writeRecents();
        changed();
        return true;
    }

    function replaceRecents(list) {
        if (disposed) {
            return;
        }
        recents = list;
        writeRecents();
        changed();
    }

    function search(query = "") {
        const terms = termsOf(query);
        if (terms.length === 0) {
            return recents.map(recentResult);
        }
        const candidates = [
            ...contentCatalog.maps.filter((map) => matches([taskGameSearchTerms("map", map.id)], terms)).map(mapResult),
            ...lineups.filter((lineup) => matches(lineupHaystack(lineup), terms)).map(lineupResult),
            ...strategies.filter((strategy) => matches(strategyHaystack(strategy), terms)).map(strategyResult),
        ];
        // Display titles are localised, so a map's name in the page's language is an exact hit too.
        const exact = fold(cleanText(query));
        const hits = [];
        const others = [];
        for (const row of candidates) {
            const isExact = fold(row.title) === exact || fold(displayTask(row).title) === exact;
            (isExact ? hits : others).push(row);
        }
        return [...hits, ...others].slice(0, MAX_SEARCH_RESULTS);
    }

    function dispose() {
        generation += 1;
        disposed = true;
        loading = false;
        strategies = [];
        favorites = [];
        recents = [];
    }

    return {
        setIdentity,
        load,
        snapshot,
        remember,
        removeRecent: (key) => replaceRecents(recents.filter((recent) => recent.key !== key)),
        clearRecents: () => replaceRecents([]),
        search,
        dispose,
    };
}
