// The summon shortcut as the recorder reads it from a key press.
export const NEEDS_MODIFIER = "请搭配 Alt、Ctrl 或 Win 使用";
const LONE_MODIFIERS = new Set(["Control", "Alt", "Shift", "Meta"]);

// The key's name from its code: "KeyA" → "A", "Digit1" → "1", "Space", else the code itself.
export function keyName(code) {
    const letter = /^Key([A-Z])$/.exec(code);
    if (letter) {
        return letter[1];
    }
    const digit = /^Digit([0-9])$/.exec(code);
    if (digit) {
        return digit[1];
    }
    return code;
}

// { ignore } for a lone modifier, { hint } without Ctrl, Alt or the Windows key, else { combination }
// with the modifiers in the order Ctrl, Alt, Shift, Super.
export function readCombination(event) {
    if (LONE_MODIFIERS.has(event.key)) {
        return { ignore: true };
    }
    if (!event.ctrlKey && !event.altKey && !event.metaKey) {
        return { hint: NEEDS_MODIFIER };
    }
    const held = [[event.ctrlKey, "Ctrl"], [event.altKey, "Alt"], [event.shiftKey, "Shift"], [event.metaKey, "Super"]]
        .filter(([down]) => down)
        .map(([, name]) => name);
    return { combination: [...held, keyName(event.code)].join("+") };
}
