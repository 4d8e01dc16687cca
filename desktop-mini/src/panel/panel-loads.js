// The panel's two loads: the catalogue and the detail of the selected lineup. Each new load aborts
// the one before it, and a result that arrives after its abort is thrown away.
import {useCallback, useEffect, useRef, useState} from "react";
import {invokeCommand, isNative} from "../bridge.js";
import {isCancellation} from "../data/public-fetch.js";
import {cutText} from "../data/text-limits.js";
import {stepsWithOffline} from "../offline/steps-offline.js";

const ERROR_LIMIT = 220;
const failureText = (error) => cutText(String(error?.message ?? error ?? ""), ERROR_LIMIT);

// Runs one load: its failure becomes the error text unless it was cancelled, and nothing is set once
// the load was aborted.
async function settleLoad(signal, work, setError, setLoading) {
    setLoading(true);
    setError("");
    try {
        await work();
    } catch (failure) {
        if (!isCancellation(failure) && !signal.aborted) {
            setError(failureText(failure));
        }
    } finally {
        if (!signal.aborted) {
            setLoading(false);
        }
    }
}

// The catalogue while the panel is open (always in the browser preview). A fresh catalogue tells the
// offline store which lineups the service still publishes, from the raw list, so a pinned copy is
// never taken for withdrawn only because its row fails a page rule.
export function useCatalogue(client, panelOpen) {
    const [catalogue, setCatalogue] = useState(null);
    const [loading, setLoading] = useState(true);
    const [error, setError] = useState("");
    const current = useRef(null);

    const stop = useCallback(() => {
        current.current?.abort();
        client.cancelAll();
    }, [client]);

    const load = useCallback(async (force = false) => {
        current.current?.abort();
        const mine = new AbortController();
        current.current = mine;
        await settleLoad(mine.signal, async () => {
            const result = await client.loadCatalog({ signal: mine.signal, force });
            if (mine.signal.aborted) {
                return;
            }
            setCatalogue(result);
            if (!result.cached) {
                invokeCommand("offline_reconcile", { published: result.published ?? [] }).catch(() => {});
            }
        }, setError, setLoading);
    }, [client]);

    const wanted = panelOpen || !isNative;
    useEffect(() => {
        stop();
        if (wanted) {
            load(false);
        }
    }, [wanted, stop, load]);
    useEffect(() => stop, [stop]);

    return { catalogue, loading, error, load };
}

// The detail of the selected lineup: the stored copy first while nothing was retried, else the
// service (asked afresh after a retry). It reloads when the stored date changes, so a lineup that
// finishes saving while it is open switches to its stored copy.
export function useDetail({client, lineupId, active, storedAt, retry}) {
    const [detail, setDetail] = useState(null);
    const [loading, setLoading] = useState(false);
    const [error, setError] = useState("");

    useEffect(() => {
        if (lineupId === null || !active) {
            return undefined;
        }
        const mine = new AbortController();
        settleLoad(mine.signal, async () => {
            const stored = storedAt > 0 && retry === 0 ? await readStoredCopy(lineupId) : null;
            const result = stored ?? await client.loadDetail(lineupId, { signal: mine.signal, force: retry > 0 });
            if (!mine.signal.aborted) {
                setDetail(result);
            }
        }, setError, setLoading);
        return () => mine.abort();
    }, [client, lineupId, active, storedAt, retry]);

    const clear = useCallback(() => {
        setDetail(null);
        setError("");
        setLoading(true);
    }, []);

    return { detail, loading, error, clear };
}

async function readStoredCopy(lineupId) {
    try {
        const reply = await invokeCommand("offline_read_detail", { lineupId });
        const made = stepsWithOffline(reply?.lineup, reply?.entry);
        if (made === null) {
            return null;
        }
        return {
            lineup: made.detail,
            savedAt: reply.entry.savedAt,
            cached: true,
            stale: false,
            offline: { entry: reply.entry, steps: made.steps },
        };
    } catch {
        return null;
    }
}
