// The preview's lineup card: its state starts from the page address, and opening it opens the page
// again as the card in a browser window of its own.
export const CARD_WINDOW = "kavrion-card-preview";

function positiveInteger(text) {
    const value = Number(text);
    return Number.isSafeInteger(value) && value > 0 ? value : null;
}

function stepOf(value) {
    const step = Math.floor(Number(value));
    return Number.isFinite(step) && step > 0 ? step : 0;
}

function initialCard(location) {
    const query = new URLSearchParams(location.search);
    const lineupId = query.get("window") === "card" ? positiveInteger(query.get("lineup")) : null;
    const open = lineupId !== null;
    return {
        open,
        lineupId,
        step: open ? stepOf(query.get("step")) : 0,
        nonce: open ? 1 : 0,
        size: "m",
        keys: "alt-arrows",
        keysError: null,
    };
}

export function createPreviewCard({win, events, offline}) {
    const card = initialCard(win.location);
    const announce = () => {
        events.emit("mini:card", card);
        return structuredClone(card);
    };

    return {
        mini_card_state: announce,
        mini_card_open(args) {
            Object.assign(card, { open: true, lineupId: args?.lineupId, step: stepOf(args?.step), nonce: card.nonce + 1 });
            if (!offline.has(card.lineupId)) {
                offline.startSave(card.lineupId, "card");
            }
            const address = new URL(win.location.href);
            address.search = new URLSearchParams({ window: "card", lineup: card.lineupId, step: card.step }).toString();
            win.open(address.href, CARD_WINDOW);
            return announce();
        },
        mini_card_close() {
            card.open = false;
            return announce();
        },
        mini_card_set_size(args) {
            card.size = args?.size;
            return announce();
        },
        mini_card_set_keys(args) {
            card.keys = args?.keys;
            return announce();
        },
        mini_card_start_drag: () => null,
    };
}
