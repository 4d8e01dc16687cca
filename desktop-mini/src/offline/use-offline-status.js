import {useCallback, useRef, useState} from "react";
import {invokeCommand} from "../bridge.js";
import {useEvent} from "../subscription.js";
import {applyOfflineEvent, initialOfflineView} from "./offline-view.js";

// A reply that is not a status (a failed store answers with nothing) leaves the view as it was.
const isStatus = (reply) => reply !== null && typeof reply === "object" && Array.isArray(reply.entries)
    && Array.isArray(reply.queue);

// The panel's offline view: the store's status, then its events. One status call runs at a time; a
// refresh asked for meanwhile runs once more when it ends, so no change is missed.
export function useOfflineStatus() {
    const [view, setView] = useState(initialOfflineView);
    const current = useRef(view);
    const calls = useRef({ running: false, again: false });

    const show = useCallback((next) => {
        current.current = next;
        setView(next);
    }, []);

    const refresh = useCallback(() => {
        if (calls.current.running) {
            calls.current.again = true;
            return;
        }
        calls.current.running = true;
        const run = () => {
            invokeCommand("offline_status")
                .then((status) => isStatus(status) && show({ ...current.current, status }), () => {})
                .finally(() => {
                    if (calls.current.again) {
                        calls.current.again = false;
                        run();
                    } else {
                        calls.current.running = false;
                    }
                });
        };
        run();
    }, [show]);

    const onEvent = useCallback((event) => {
        const next = applyOfflineEvent(current.current, event);
        show(next.view);
        if (next.refresh) {
            refresh();
        }
    }, [show, refresh]);

    useEvent("mini:offline", onEvent, undefined, refresh);
    return { view, refresh };
}
