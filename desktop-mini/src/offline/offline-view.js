// The panel's view of the offline store: the store's status followed through its events, the
// failure texts of saves, and what each lineup's offline state is.
export const LIMIT_BYTES = 536870912;
export const SAVE_FAILED = "离线保存失败，请重试";

export const EMPTY_STATUS = Object.freeze({
    available: false,
    entries: [],
    queue: [],
    active: null,
    totalBytes: 0,
    limitBytes: LIMIT_BYTES,
});

export const initialOfflineView = () => ({ status: EMPTY_STATUS, errors: {} });

const counter = (value) => (Number.isFinite(value) ? value : 0);

function withoutError(errors, id) {
    if (!Object.hasOwn(errors, id)) {
        return errors;
    }
    const {[id]: _dropped, ...rest} = errors;
    return rest;
}

// The lineup leaves the queue and, when it runs, the active download.
function settled(status, id) {
    return {
        ...status,
        queue: status.queue.filter((other) => other !== id),
        active: status.active?.lineupId === id ? null : status.active,
    };
}

function applyState(view, event) {
    const id = event.lineupId;
    const {status, errors} = view;
    switch (event.state) {
    case "queued":
        return {
            status: status.queue.includes(id) ? status : { ...status, queue: [...status.queue, id] },
            errors: withoutError(errors, id),
        };
    case "downloading":
        return {
            status: {
                ...status,
                queue: status.queue.filter((other) => other !== id),
                active: { lineupId: id, done: counter(event.done), total: counter(event.total) },
            },
            errors: withoutError(errors, id),
        };
    case "ready": {
        const next = settled(status, id);
        if (event.entry) {
            next.entries = [event.entry, ...next.entries.filter((entry) => entry.id !== id)];
        }
        return { status: next, errors: withoutError(errors, id) };
    }
    case "removed": {
        const next = settled(status, id);
        next.entries = next.entries.filter((entry) => entry.id !== id);
        return { status: next, errors };
    }
    case "cancelled":
        return { status: settled(status, id), errors };
    case "failed":
        return { status: settled(status, id), errors: { ...errors, [id]: event.error || SAVE_FAILED } };
    default:
        return view;
    }
}

// The view after one "mini:offline" payload, and whether the status must be asked for again.
export function applyOfflineEvent(view, event) {
    const next = applyState(view, event);
    const sum = next.status.entries.reduce((total, entry) => total + counter(entry.bytes), 0);
    const totalBytes = typeof event.totalBytes === "number" && Number.isFinite(event.totalBytes) ? event.totalBytes : sum;
    return {
        view: { ...next, status: { ...next.status, totalBytes } },
        refresh: event.state === "reset" || event.count !== next.status.entries.length,
    };
}

// { kind, done, total, entry, error } of one lineup, in the order the badges and buttons need.
export function lineupOfflineState(view, id) {
    const {status, errors} = view;
    if (status.active?.lineupId === id) {
        return { kind: "downloading", done: status.active.done, total: status.active.total };
    }
    if (status.queue.includes(id)) {
        return { kind: "queued" };
    }
    const entry = status.entries.find((candidate) => candidate.id === id);
    if (entry) {
        return { kind: entry.origin === "card" ? "card" : "saved", entry };
    }
    if (Object.hasOwn(errors, id)) {
        return { kind: "failed", error: errors[id] };
    }
    return { kind: "none" };
}

// The copies the user keeps (not the card's own), newest first.
export function pinnedEntries(status) {
    return status.entries.filter((entry) => entry.origin !== "card").sort((a, b) => b.savedAt - a.savedAt);
}

// The favourites that still need a save, in the library's order.
export function favoritesToSave(status, favoriteIds) {
    const pinned = new Set(pinnedEntries(status).map((entry) => entry.id));
    return favoriteIds.filter((id) => !pinned.has(id) && !status.queue.includes(id) && status.active?.lineupId !== id);
}
