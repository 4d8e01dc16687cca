// The panel's lineup data: the catalogue and the lineup details, fetched through the public fetch,
// cached in web storage and shown from the cache (marked stale) when the service cannot be reached.
import {publishedLineups, readCatalogue, SCHEMA_VERSION} from "./catalogue.js";
import {normaliseDetail} from "./normalise.js";
import {cancelPublicRequests, cancellation, isCancellation, publicFetch} from "./public-fetch.js";
import {isValidSavedAt, pageStorage, readStored, writeStored} from "./storage.js";
import {isLineupId, isRecord} from "./text-limits.js";

export const CATALOG_KEY = "kavrion.mini.catalog.v1";
export const DETAILS_KEY = "kavrion.mini.details.v1";
const CATALOG_CAP = 3145728;
const DETAILS_CAP = 2097152;
export const CATALOG_FRESH_MS = 900000;
export const DETAIL_FRESH_MS = 86400000;
export const REQUEST_LIMIT_MS = 25000;
export const DETAIL_LIMIT = 24;
const CATALOG_PATH = "/api/lineups/catalog";
const DETAIL_PATH = "/api/lineups/";

export const DATA_TEXTS = Object.freeze({
    catalogFailed: "点位暂时无法加载，请检查网络后重试",
    withdrawn: "这个点位已下线或暂时不可用",
    detailFailed: "教程暂时无法加载，请检查网络后重试",
    invalidId: "点位编号无效",
});
const TIMED_OUT = "timed out";

const systemClock = {
    now: () => Date.now(),
    setTimeout: (run, ms) => setTimeout(run, ms),
    clearTimeout: (timer) => clearTimeout(timer),
};

const namesNotFound = (error) => error?.status === 404 || /\b404\b/.test(String(error?.message ?? ""));

export class LineupDataClient {
    #storage;
    #fetch;
    #clock;
    #cancelRemote;
    #catalog = null; // { lineups, generatedAt, savedAt }
    #details = new Map(); // id -> { lineup, savedAt }
    #controllers = new Set();
    #generation = 0;
    #disposed = false;

    constructor({storage = pageStorage(), fetch = publicFetch, clock = systemClock, cancelRemote = cancelPublicRequests} = {}) {
        this.#storage = storage;
        this.#fetch = fetch;
        this.#clock = clock;
        this.#cancelRemote = cancelRemote;
        this.#readCaches();
    }

    async loadCatalog({signal, force = false} = {}) {
        const now = this.#clock.now();
        if (!force && this.#catalog && now - this.#catalog.savedAt < CATALOG_FRESH_MS) {
            return this.#catalogResult(true, false);
        }
        try {
            const reply = await this.#request(CATALOG_PATH, signal);
            const catalogue = readCatalogue(reply);
            if (catalogue === null) {
                throw new Error(DATA_TEXTS.catalogFailed);
            }
            this.#catalog = { ...catalogue, savedAt: this.#clock.now() };
            writeStored(this.#storage, CATALOG_KEY, CATALOG_CAP, { schemaVersion: SCHEMA_VERSION, ...this.#catalog });
            this.#dropMissingDetails();
            return { ...this.#catalogResult(false, false), published: publishedLineups(reply) };
        } catch (error) {
            if (isCancellation(error)) {
                throw error;
            }
            if (this.#catalog) {
                return this.#catalogResult(true, true);
            }
            throw new Error(DATA_TEXTS.catalogFailed);
        }
    }

    async loadDetail(id, {signal, force = false} = {}) {
        if (!isLineupId(id)) {
            throw new Error(DATA_TEXTS.invalidId);
        }
        const cached = this.#details.get(id);
        if (!force && cached && this.#clock.now() - cached.savedAt < DETAIL_FRESH_MS) {
            return { ...cached, cached: true, stale: false };
        }
        try {
            const lineup = normaliseDetail((await this.#request(DETAIL_PATH + id, signal))?.lineup);
            if (lineup === null || lineup.id !== id) {
                throw new Error(DATA_TEXTS.detailFailed);
            }
            const detail = { lineup, savedAt: this.#clock.now() };
            this.#details.set(id, detail);
            this.#writeDetails();
            return { ...detail, cached: false, stale: false };
        } catch (error) {
            if (isCancellation(error)) {
                throw error;
            }
            if (namesNotFound(error)) {
                this.#details.delete(id);
                this.#writeDetails();
                throw new Error(DATA_TEXTS.withdrawn);
            }
            const fallback = this.#details.get(id);
            if (fallback) {
                return { ...fallback, cached: true, stale: true };
            }
            throw new Error(DATA_TEXTS.detailFailed);
        }
    }

    cancelAll() {
        this.#generation += 1;
        for (const controller of this.#controllers) {
            controller.abort();
        }
        this.#cancelRemote?.();
    }

    dispose() {
        this.#disposed = true;
        this.cancelAll();
    }

    // Fails as cancelled when the client is finished, the caller gave up or cancelAll ran while the
    // request was on its way; fails as an ordinary failure when the time limit passed.
    async #request(path, signal) {
        if (this.#disposed || signal?.aborted) {
            throw cancellation();
        }
        const generation = this.#generation;
        const controller = new AbortController();
        this.#controllers.add(controller);
        let timedOut = false;
        const timer = this.#clock.setTimeout(() => {
            timedOut = true;
            controller.abort();
        }, REQUEST_LIMIT_MS);
        const forward = () => controller.abort();
        signal?.addEventListener("abort", forward);
        let stopListening;
        const aborted = new Promise((_, reject) => {
            stopListening = () => controller.signal.removeEventListener("abort", onAbort);
            const onAbort = () => reject(timedOut ? new Error(TIMED_OUT) : cancellation());
            controller.signal.addEventListener("abort", onAbort);
        });
        const stillWanted = () => generation === this.#generation && !signal?.aborted && !this.#disposed;
        try {
            const reply = await Promise.race([this.#fetch(path, controller.signal), aborted]);
            if (!stillWanted()) {
                throw cancellation();
            }
            return reply;
        } catch (error) {
            if (timedOut) {
                throw new Error(TIMED_OUT);
            }
            throw stillWanted() ? error : cancellation();
        } finally {
            this.#clock.clearTimeout(timer);
            signal?.removeEventListener("abort", forward);
            stopListening();
            this.#controllers.delete(controller);
        }
    }

    #catalogResult(cached, stale) {
        const {lineups, generatedAt, savedAt} = this.#catalog;
        return { lineups, generatedAt, savedAt, cached, stale };
    }

    #readCaches() {
        const now = this.#clock.now();
        const stored = readStored(this.#storage, CATALOG_KEY, CATALOG_CAP);
        const catalogue = readCatalogue(stored);
        if (catalogue !== null && isValidSavedAt(stored.savedAt, now)) {
            this.#catalog = { ...catalogue, savedAt: stored.savedAt };
        }
        const details = readStored(this.#storage, DETAILS_KEY, DETAILS_CAP);
        for (const item of Array.isArray(details) ? details : []) {
            if (this.#details.size === DETAIL_LIMIT) {
                break;
            }
            const lineup = isRecord(item) ? normaliseDetail(item.lineup) : null;
            if (lineup !== null && isValidSavedAt(item.savedAt, now) && !this.#details.has(lineup.id)) {
                this.#details.set(lineup.id, { lineup, savedAt: item.savedAt });
            }
        }
    }

    #dropMissingDetails() {
        const present = new Set(this.#catalog.lineups.map((row) => row.id));
        const before = this.#details.size;
        for (const id of this.#details.keys()) {
            if (!present.has(id)) {
                this.#details.delete(id);
            }
        }
        if (this.#details.size !== before) {
            this.#writeDetails();
        }
    }

    // Newest first, at most 24, and the oldest dropped until the text fits its cap.
    #writeDetails() {
        const list = [...this.#details.values()].sort((a, b) => b.savedAt - a.savedAt).slice(0, DETAIL_LIMIT);
        while (list.length > 0 && JSON.stringify(list).length > DETAILS_CAP) {
            list.pop();
        }
        this.#details = new Map(list.map((detail) => [detail.lineup.id, detail]));
        writeStored(this.#storage, DETAILS_KEY, DETAILS_CAP, list);
    }
}
