// Text on the equipment card: one font family per drawing, a line shrunk to fit its width, and a model
// name spread over two balanced lines when one is too long.
const FAMILIES = Object.freeze({
    "zh-CN": '"Microsoft YaHei UI", "Microsoft YaHei", "PingFang SC", sans-serif',
    "zh-TW": '"Microsoft JhengHei UI", "Microsoft JhengHei", "PingFang TC", sans-serif',
    en: '"Segoe UI", Arial, sans-serif',
    ja: '"Yu Gothic UI", "Yu Gothic", "Hiragino Kaku Gothic ProN", sans-serif',
    ko: '"Malgun Gothic", "Apple SD Gothic Neo", sans-serif',
});
const SMALLEST_SIZE = 18;
const ELLIPSIS = "…";
const ONE_LINE_SLACK = 1.16;
const IMBALANCE_WEIGHT = 0.15;
const LINE_HEIGHT = 1.35;
const SPACE = /\s/u;

const families = new WeakMap();

// The locale's family stays with the context until `forgetFamily`; a context without one draws in
// the Simplified Chinese family.
export function selectFamily(context, locale) {
    families.set(context, FAMILIES[locale] ?? FAMILIES["zh-CN"]);
}

export function forgetFamily(context) {
    families.delete(context);
}

function setFont(context, size, weight) {
    context.font = `${weight} ${size}px ${families.get(context) ?? FAMILIES["zh-CN"]}`;
}

function widthOf(context, text) {
    return context.measureText(text).width;
}

// Draws the text at its size, smaller down to 18 px while it is too wide, then cut by characters
// with "…" until it fits.
export function fitText(context, text, x, y, maxWidth, size, colour, weight = 400) {
    let current = size;
    setFont(context, current, weight);
    while (widthOf(context, text) > maxWidth && current > SMALLEST_SIZE) {
        current -= 1;
        setFont(context, current, weight);
    }
    let shown = text;
    if (widthOf(context, shown) > maxWidth) {
        const characters = Array.from(text);
        do {
            characters.pop();
            shown = characters.join("") + ELLIPSIS;
        } while (characters.length > 0 && widthOf(context, shown) > maxWidth);
    }
    context.fillStyle = colour;
    context.fillText(shown, x, y);
}

// Where a text may be broken: at its white space, or between any two characters when it has none.
function breakPoints(text) {
    const points = [];
    let index = 0;
    for (const character of text) {
        if (SPACE.test(character)) {
            points.push(index);
        }
        index += character.length;
    }
    if (points.length > 0) {
        return points;
    }
    const characters = Array.from(text);
    let position = 0;
    return characters.slice(0, -1).map((character) => (position += character.length));
}

// The two lines that are most alike in width, the earliest of equals; null without a valid break.
function balancedLines(context, text) {
    let best = null;
    for (const point of breakPoints(text)) {
        const first = text.slice(0, point).trim();
        const second = text.slice(point).trim();
        if (first === "" || second === "") {
            continue;
        }
        const w1 = widthOf(context, first);
        const w2 = widthOf(context, second);
        const score = Math.max(w1, w2) + IMBALANCE_WEIGHT * Math.abs(w1 - w2);
        if (best === null || score < best.score) {
            best = { first, second, score };
        }
    }
    return best;
}

export function twoLineText(context, text, x, y, width, size, colour, weight = 600) {
    setFont(context, size, weight);
    const lines = widthOf(context, text) <= ONE_LINE_SLACK * width ? null : balancedLines(context, text);
    if (lines === null) {
        fitText(context, text, x, y, width, size, colour, weight);
        return;
    }
    fitText(context, lines.first, x, y, width, size, colour, weight);
    fitText(context, lines.second, x, y + LINE_HEIGHT * size, width, size, colour, weight);
}
