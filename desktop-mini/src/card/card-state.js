import {useCallback, useState} from "react";
import {invokeCommand} from "../bridge.js";
import {useEvent} from "../subscription.js";

export const INITIAL_CARD = Object.freeze({
    open: false,
    lineupId: null,
    step: 0,
    nonce: 0,
    size: "m",
    keys: "alt-arrows",
    keysError: null,
});

// The lineup card's state as the native side keeps it: every "mini:card" payload, and the state
// asked for once the subscription stands, so no change falls between the two.
export function useCardState() {
    const [card, setCard] = useState(INITIAL_CARD);
    const take = useCallback((snapshot) => {
        if (snapshot !== null && typeof snapshot === "object") {
            setCard(snapshot);
        }
    }, []);
    const ask = useCallback(() => {
        invokeCommand("mini_card_state").then(take, () => {});
    }, [take]);
    useEvent("mini:card", take, undefined, ask);
    return card;
}
