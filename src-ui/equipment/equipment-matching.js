// Same-gear matching: model names are brought to one canonical form that ignores typography, case and a
// trailing colour word, and two names match only when their forms are equal. There is no similarity
// score: a near miss is a different model (60HE and 60HE+ are two keyboards).
export const GEAR_CATEGORIES = Object.freeze(["mouse", "keyboard", "display", "headphones"]);

const MAX_NAME_UNITS = 256;
const MAX_PICTURE_PATH = 240;

// Whole cleaned names that say nothing about a model.
const PLACEHOLDER = new RegExp(
    "^(?:unknown|unidentified|unrecognized|not available|not provided|not detected|n/a|na|none|null|undefined"
        + "|(?:未识别|未提供|未填写|未知)(?:型号)?|型号未识别|型号待补充|待识别|待填写|待补充|无|不详|没有"
        + "|键盘|鼠标|显示器|耳机|耳麦|keyboard|mouse|monitor|display|headphones?|headset)$",
    "i");

// Markers of a driver's stand-in name, anywhere in the name; the Latin ones as whole words.
const GENERIC = new RegExp(
    "\\b(?:generic|hid|receiver|pnp|composite(?:\\s+device)?"
        + "|(?:usb|bluetooth|wireless)(?:\\s+input)?\\s+(?:device|keyboard|mouse|headphones?|headset))\\b"
        + "|即插即用|通用(?:设备|键盘|鼠标|显示器|耳机)|接收器|未识别|未知设备|型号待补充",
    "i");

const CONTROL = /[\u0000-\u001F\u007F]/g;
const PUNCTUATION_AND_SPACE = /[\p{P}\p{Z}\s]+/gu;
const FINAL_COLOUR = / (?:black|white|pink)$/;
const BRAND_IN_CHINESE = [[/^雷蛇(?=$|[ a-z0-9])/, "razer "], [/^罗技(?=$|[ a-z0-9])/, "logitech "]];
const LOGITECH_G = /(^| )logitech g(?= |$)/;
const LETTER_OR_DIGIT = /[\p{L}\p{N}]/u;
const BARE_WORDS = new Set(["razer", "logitech", "black", "white", "pink"]);
const PICTURE_PATH = /^assets\/equipment\/(?:[a-z0-9_-]+\/)*[\w.-]+\.(?:png|jpe?g|webp|avif)$/i;

function saysNothing(text) {
    return text === "" || PLACEHOLDER.test(text) || GENERIC.test(text);
}

export function normalizeGearName(category, name) {
    if (!GEAR_CATEGORIES.includes(category) || typeof name !== "string" || name.length > MAX_NAME_UNITS) {
        return "";
    }
    let text = name.normalize("NFKC").replace(CONTROL, " ").trim();
    if (text.length > MAX_NAME_UNITS || saysNothing(text)) {
        return "";
    }
    text = text.toLowerCase().replace(PUNCTUATION_AND_SPACE, " ").trim();
    if (saysNothing(text)) {
        return "";
    }
    text = text.replace(FINAL_COLOUR, "");
    if (saysNothing(text)) {
        return "";
    }
    for (const [pattern, brand] of BRAND_IN_CHINESE) {
        text = text.replace(pattern, brand);
    }
    text = text.replace(/ {2,}/g, " ").replace(LOGITECH_G, "$1logitech").replace(/\s+/g, "");
    return LETTER_OR_DIGIT.test(text) && !BARE_WORDS.has(text) ? text : "";
}

function isObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value);
}

function playerId(id) {
    if (typeof id === "string" && id.trim() !== "") {
        return id.trim();
    }
    return Number.isSafeInteger(id) && id >= 0 ? String(id) : null;
}

// The players that can be matched, each once: the first of a repeated id wins.
function validPlayers(players) {
    if (!Array.isArray(players)) {
        return [];
    }
    const seen = new Set();
    const valid = [];
    for (const player of players) {
        if (!isObject(player) || typeof player.name !== "string" || player.name.trim() === ""
            || !Array.isArray(player.gear)) {
            continue;
        }
        const id = playerId(player.id);
        if (id !== null && !seen.has(id)) {
            seen.add(id);
            valid.push({ player, id });
        }
    }
    return valid;
}

// A gear picture among the page's assets, or null.
export function gearPicturePath(value) {
    if (typeof value !== "string" || value.length > MAX_PICTURE_PATH || !PICTURE_PATH.test(value)) {
        return null;
    }
    return value.split("/").some((segment) => segment === "." || segment === "..") ? null : value;
}

function sortName(player) {
    return player.name.normalize("NFKC").toLowerCase().trim();
}

function compareUnits(a, b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// The players who use the same models as the user, best first.
export function matchPlayers(equipment, players) {
    if (!isObject(equipment)) {
        return [];
    }
    const wanted = GEAR_CATEGORIES.flatMap((category) => {
        if (!Object.hasOwn(equipment, category)) {
            return [];
        }
        const canonicalName = normalizeGearName(category, equipment[category]);
        return canonicalName === "" ? [] : [{ category, canonicalName, userName: equipment[category].trim() }];
    });
    if (wanted.length === 0) {
        return [];
    }
    const results = [];
    for (const { player, id } of validPlayers(players)) {
        const matches = [];
        for (const { category, canonicalName, userName } of wanted) {
            const gear = player.gear.find((entry) => isObject(entry) && entry.category === category
                && normalizeGearName(category, entry.name) === canonicalName);
            if (gear) {
                matches.push({
                    category, name: gear.name.trim(), image: gearPicturePath(gear.image), userName, canonicalName });
            }
        }
        if (matches.length > 0) {
            results.push({ player, id, matches, count: matches.length });
        }
    }
    results.sort((a, b) => b.count - a.count || compareUnits(sortName(a.player), sortName(b.player))
        || compareUnits(a.id, b.id));
    return results.map(({ player, matches, count }) => ({ player, matches, count }));
}
