import {useCallback, useEffect, useState} from "react";
import {invokeCommand, isNative} from "./bridge.js";
import {initialMiniState} from "./mini-defaults.js";
import {useEvent} from "./subscription.js";

export const FALLBACK_ERROR = "操作暂时未完成，请重试";
const ERROR_LIMIT = 220;

// The text a failed command shows: its message, or the rejection itself when it is a text.
export function errorText(rejection) {
    const message = typeof rejection === "string" ? rejection : rejection?.message;
    const text = typeof message === "string" && message !== "" ? message : FALLBACK_ERROR;
    return Array.from(text).slice(0, ERROR_LIMIT).join("");
}

function isMiniState(reply) {
    return reply !== null && typeof reply === "object" && Object.hasOwn(reply, "settings");
}

// The assistant state of the ball and the panel, kept in step with the native side.
export function useMiniState() {
    const [state, setState] = useState(() => initialMiniState(isNative));
    const [error, setError] = useState("");
    const fail = useCallback((rejection) => setError(errorText(rejection)), []);

    useEffect(() => {
        let mounted = true;
        invokeCommand("mini_get_state").then(
            (reply) => mounted && setState(reply),
            (rejection) => mounted && fail(rejection),
        );
        return () => {
            mounted = false;
        };
    }, [fail]);
    useEvent("mini:state", setState, fail);

    // { ok, reply }: the reply replaces the state when it is one; a failure shows in the banner.
    const call = useCallback(
        async (name, args) => {
            setError("");
            try {
                const reply = await invokeCommand(name, args);
                if (isMiniState(reply)) {
                    setState(reply);
                }
                return { ok: true, reply };
            } catch (rejection) {
                fail(rejection);
                return { ok: false, reply: null };
            }
        },
        [fail],
    );
    const action = useCallback(async (name, args) => (await call(name, args)).ok, [call]);
    const clearError = useCallback(() => setError(""), []);

    return { state, error, action, call, clearError };
}
