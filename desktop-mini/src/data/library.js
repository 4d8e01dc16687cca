// The user's favourite and recently viewed lineups, newest first, kept in web storage.
import {SITE_ORIGIN} from "./media.js";
import {pageStorage, readStored, writeStored} from "./storage.js";
import {isLineupId, isRecord} from "./text-limits.js";

export const LIBRARY_KEY = "kavrion.mini.library.v1";
const LIBRARY_CAP = 20000;
export const FAVORITE_LIMIT = 500;
export const RECENT_LIMIT = 30;

function idList(value, limit) {
    const ids = Array.isArray(value) ? value.filter(isLineupId) : [];
    return [...new Set(ids)].slice(0, limit);
}

export class LineupLibrary {
    #storage;
    #favoriteIds;
    #recentIds;

    constructor({storage = pageStorage()} = {}) {
        this.#storage = storage;
        const stored = readStored(storage, LIBRARY_KEY, LIBRARY_CAP);
        const record = isRecord(stored) ? stored : {};
        this.#favoriteIds = idList(record.favoriteIds, FAVORITE_LIMIT);
        this.#recentIds = idList(record.recentIds, RECENT_LIMIT);
    }

    getSnapshot() {
        return { favoriteIds: [...this.#favoriteIds], recentIds: [...this.#recentIds] };
    }

    toggleFavorite(id) {
        if (isLineupId(id)) {
            const present = this.#favoriteIds.includes(id);
            this.#favoriteIds = present
                ? this.#favoriteIds.filter((other) => other !== id)
                : [id, ...this.#favoriteIds].slice(0, FAVORITE_LIMIT);
            this.#write();
        }
        return this.getSnapshot();
    }

    recordRecent(id) {
        if (isLineupId(id)) {
            this.#recentIds = [id, ...this.#recentIds.filter((other) => other !== id)].slice(0, RECENT_LIMIT);
            this.#write();
        }
        return this.getSnapshot();
    }

    #write() {
        writeStored(this.#storage, LIBRARY_KEY, LIBRARY_CAP, this.getSnapshot());
    }
}

export function lineupPageUrl(id) {
    return isLineupId(id) ? `${SITE_ORIGIN}/maps?lineup=${id}` : `${SITE_ORIGIN}/maps`;
}
