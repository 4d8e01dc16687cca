// The offline preference of the panel: whether starring a lineup also saves it on this computer.
import {pageStorage} from "../data/storage.js";

export const OFFLINE_PREFS_KEY = "kavrion.mini.offline-prefs.v1";

export function readOfflinePrefs(storage = pageStorage()) {
    try {
        return { autoFavorites: JSON.parse(storage.getItem(OFFLINE_PREFS_KEY))?.autoFavorites !== false };
    } catch {
        return { autoFavorites: true };
    }
}

export function writeOfflinePrefs(prefs, storage = pageStorage()) {
    try {
        storage.setItem(OFFLINE_PREFS_KEY, JSON.stringify({ autoFavorites: prefs.autoFavorites }));
    } catch {
        // The switch only falls back to its default at the next start.
    }
}

// Stars or unstars a lineup; the store follows when it is there. `action` is the assistant state's.
export function toggleFavorite({library, id, prefs, status, action}) {
    const snapshot = library.toggleFavorite(id);
    const favorite = snapshot.favoriteIds.includes(id);
    if (status.available) {
        if (favorite && prefs.autoFavorites) {
            action("offline_save", { lineupId: id, origin: "favorite" });
        } else if (!favorite) {
            action("offline_unfavorite", { lineupId: id });
        }
    }
    return snapshot;
}
