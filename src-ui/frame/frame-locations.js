// Where each workspace's page last was, the resume location of the account, and the recent items
// made from those locations once the task store knows the lineup, map or strategy they name.
import {contentCatalog} from "../content/content-data.js";
import {writeResume} from "./frame-preferences.js";
import {ORIGIN, sanitizeTaskPath} from "../tasks/task-paths.js";
import {resolveWorkspace} from "../workspace/workspace-routes.js";

// The recent item a location names, when the store holds what it names; else null.
function recentItemFor(path, snapshot) {
    const url = new URL(path, ORIGIN);
    const query = url.searchParams;
    if (url.pathname === "/maps" && query.has("lineup")) {
        const lineup = snapshot.lineups.find((candidate) => String(candidate.id) === query.get("lineup"));
        return lineup ? { kind: "lineup", id: lineup.id, title: lineup.title, mapId: lineup.mapId, path } : null;
    }
    if (url.pathname === "/maps" && query.has("mapId")) {
        const map = contentCatalog.maps.find((candidate) => candidate.id === query.get("mapId"));
        return map ? { kind: "map", id: map.id, title: map.name, mapId: map.id, path } : null;
    }
    if (url.pathname === "/tactics" && query.has("strategy")) {
        const strategy = snapshot.strategies.find((candidate) => String(candidate.id) === query.get("strategy"));
        return strategy ? { kind: "strategy", id: strategy.id, title: strategy.title, mapId: strategy.mapId, path }
                        : null;
    }
    return null;
}

export function createLocations(frame) {
    const known = new Map();
    const recorded = new Map();

    // A workspace controller reports {id, path, title} whenever its page moves.
    function rememberLocation({ id, path }) {
        if (frame.state.view === "auth") {
            return;
        }
        const clean = sanitizeTaskPath(path);
        if (clean === null || resolveWorkspace(clean)?.id !== id) {
            return;
        }
        known.set(id, clean);
        if (id === frame.state.activeWorkspace) {
            writeResume(frame.identity, clean);
        }
        if (recorded.get(id) === clean) {
            return;
        }
        const item = recentItemFor(clean, frame.snapshot());
        if (item) {
            // Noted first: remembering changes the store, which replays every location.
            recorded.set(id, clean);
            frame.store.remember(item);
        }
    }

    return {
        rememberLocation,
        // A location whose lineup or strategy was not loaded yet becomes a recent item once it is.
        replay() {
            for (const [id, path] of [...known]) {
                rememberLocation({ id, path });
            }
        },
        lastOf: (id) => known.get(id) ?? null,
        clear() {
            known.clear();
            recorded.clear();
        },
    };
}
