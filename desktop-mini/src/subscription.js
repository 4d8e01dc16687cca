import {useEffect, useRef} from "react";
import {listen_event} from "./bridge.js";

// Follows one native event while the component is mounted. A subscription that resolves after the
// component has gone is ended at once, and payloads arriving after it has gone are dropped.
export function useEvent(name, onPayload, onFailure) {
    const handlers = useRef({ onPayload, onFailure });
    handlers.current = { onPayload, onFailure };
    useEffect(() => {
        let mounted = true;
        let unlisten = null;
        listen_event(name, (payload) => {
            if (mounted) {
                handlers.current.onPayload(payload);
            }
        }).then(
            (stop) => {
                if (mounted) {
                    unlisten = stop;
                } else {
                    stop();
                }
            },
            (error) => {
                if (mounted) {
                    handlers.current.onFailure?.(error);
                }
            },
        );
        return () => {
            mounted = false;
            unlisten?.();
        };
    }, [name]);
}
