import {useEffect, useRef} from "react";
import {listenEvent} from "./bridge.js";

// Follows one native event while the component is mounted. A subscription that resolves after the
// component has gone is ended at once, and payloads arriving after it has gone are dropped. onReady
// runs once the subscription stands or has failed, so a first request cannot miss an event.
export function useEvent(name, onPayload, onFailure, onReady) {
    const handlers = useRef({ onPayload, onFailure, onReady });
    handlers.current = { onPayload, onFailure, onReady };
    useEffect(() => {
        let mounted = true;
        let unlisten = null;
        listenEvent(name, (payload) => {
            if (mounted) {
                handlers.current.onPayload(payload);
            }
        }).then(
            (stop) => {
                if (mounted) {
                    unlisten = stop;
                    handlers.current.onReady?.();
                } else {
                    stop();
                }
            },
            (error) => {
                if (mounted) {
                    handlers.current.onFailure?.(error);
                    handlers.current.onReady?.();
                }
            },
        );
        return () => {
            mounted = false;
            unlisten?.();
        };
    }, [name]);
}
