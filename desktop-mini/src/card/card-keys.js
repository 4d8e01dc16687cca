// The page-turn shortcuts of the lineup card, as the settings offer them and the card names them.
export const CARD_KEYS = Object.freeze([
    ["alt-arrows", "Alt + ← / →"],
    ["ctrl-alt-arrows", "Ctrl + Alt + ← / →"],
    ["alt-page", "Alt + PgUp / PgDn"],
    ["off", "不使用快捷键"],
]);

const NO_KEYS = "off";

// The hint the card shows for a choice of keys; null for no keys or an unknown choice.
export function cardKeyHint(keys) {
    const row = keys === NO_KEYS ? null : CARD_KEYS.find(([value]) => value === keys);
    return row ? row[1] : null;
}
