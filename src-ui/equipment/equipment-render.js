// Paints an equipment card onto a canvas at any scale. All coordinates are in the full card's pixels;
// the context is scaled once, so the half-size preview and the saved picture are the same drawing.
import {PRIMARY_HOST} from "../deployment.js";
import {equipmentCardLabel} from "./equipment-labels.js";
import {drawCategoryIcon} from "./equipment-icons.js";
import {
    CATEGORIES,
    DEFAULT_NICKNAME,
    EQUIPMENT_CARD_HEIGHT,
    EQUIPMENT_CARD_WIDTH,
    MODEL_NOT_ENTERED,
    MODEL_UNKNOWN,
    normalizeEquipmentCardModel,
} from "./equipment-model.js";
import {fitText, forgetFamily, selectFamily, twoLineText} from "./equipment-text.js";

export const NO_DRAWING_CONTEXT = "图片绘制暂不可用";
const SMALLEST_WIDTH = 270;
const PRODUCT_INITIAL = "K";
const SENSITIVITY_LABEL = "灵敏度";

const PALETTES = Object.freeze({
    dark: {
        bg: "#17191d", ink: "#f1f2f4", muted: "#989ca6", line: "#32353d", chip: "#21242a", coverA: "#303b46",
        coverB: "#151c27", avatarFill: "#333944", initial: "#c9ced8", footer: "#14161a",
    },
    light: {
        bg: "#ffffff", ink: "#23262d", muted: "#797e89", line: "#e3e5e9", chip: "#f5f6f8", coverA: "#e0e6ea",
        coverB: "#aebcc8", avatarFill: "#e6e9ee", initial: "#7c8592", footer: "#f7f8f9",
    },
});
const DEFAULT_COVER_FILTERS = Object.freeze({
    dark: "grayscale(0.9) brightness(0.65)",
    light: "grayscale(0.9) brightness(1.06)",
});

const COVER = Object.freeze({ width: EQUIPMENT_CARD_WIDTH, height: 430 });
const AVATAR = Object.freeze({ x: 540, y: 430, ring: 96, radius: 87, initialY: 459 });
const DEVICE_ORDER = Object.freeze(["mouse", "keyboard", "headphones", "display"]);
const DEVICES = Object.freeze({ left: 108, right: 594, single: 334, y: 788, yMany: 727, row: 160 });
const CHIPS = Object.freeze({ width: 242, height: 111, gap: 18, y: 1110, radius: 13 });
const FOOTER = Object.freeze({ y: 1326, hostX: 74, hostY: 1391 });

// Checked in this order against the upper-cased name: longer names come before those they start with.
const BRANDS = Object.freeze([
    "G-WOLVES", "STEELSERIES", "FINALMOUSE", "BEYERDYNAMIC", "SENNHEISER", "LOGITECH", "KEYCHRON", "ALIENWARE",
    "SAMSUNG", "HYPERX", "CORSAIR", "MOONDROP", "WOOTING", "IQUNIX", "PULSAR", "RAZER", "VAXEE", "CHERRY", "ZOWIE",
    "LAMZU", "LENOVO", "ASUS", "ROCCAT", "SONY", "DELL", "BENQ", "AOC", "AKKO", "ATK", "VGN", "LG", "雷蛇", "罗技",
    "赛睿", "华硕",
]);

// The brand and model of a device name; without a known brand, the category's name and the whole name.
export function splitBrand(name, categoryLabel) {
    const upper = name.toUpperCase();
    const brand = BRANDS.find((prefix) => upper.startsWith(prefix));
    if (!brand) {
        return { brand: categoryLabel, model: name };
    }
    return { brand: name.slice(0, brand.length), model: name.slice(brand.length).trim() || name };
}

function roundedPath(context, x, y, width, height, radius) {
    context.beginPath();
    context.roundRect(x, y, width, height, radius);
}

function sizeOf(image) {
    return { width: image.naturalWidth || image.width, height: image.naturalHeight || image.height };
}

// Fills the box with the image scaled to cover it, centred.
export function drawCovering(context, image, x, y, width, height) {
    const natural = sizeOf(image);
    const scale = Math.max(width / natural.width, height / natural.height);
    const drawnWidth = natural.width * scale;
    const drawnHeight = natural.height * scale;
    context.drawImage(image, x + (width - drawnWidth) / 2, y + (height - drawnHeight) / 2, drawnWidth, drawnHeight);
}

function drawCover(context, model, palette, images) {
    context.save();
    context.beginPath();
    context.rect(0, 0, COVER.width, COVER.height);
    context.clip();
    const photo = (model.showWallpaper ? images.wallpaperImage : images.coverImage) ?? null;
    if (photo) {
        drawCovering(context, photo, 0, 0, COVER.width, COVER.height);
    } else if (images.defaultCoverImage) {
        context.filter = DEFAULT_COVER_FILTERS[model.theme];
        drawCovering(context, images.defaultCoverImage, 0, 0, COVER.width, COVER.height);
        context.filter = "none";
    } else {
        const gradient = context.createLinearGradient(0, 0, COVER.width, COVER.height);
        gradient.addColorStop(0, palette.coverA);
        gradient.addColorStop(1, palette.coverB);
        context.fillStyle = gradient;
        context.fillRect(0, 0, COVER.width, COVER.height);
    }
    context.restore();
}

function drawAvatar(context, nickname, palette, avatarImage) {
    context.beginPath();
    context.arc(AVATAR.x, AVATAR.y, AVATAR.ring, 0, 2 * Math.PI);
    context.fillStyle = palette.bg;
    context.fill();
    context.save();
    context.beginPath();
    context.arc(AVATAR.x, AVATAR.y, AVATAR.radius, 0, 2 * Math.PI);
    context.clip();
    const side = 2 * AVATAR.radius;
    const left = AVATAR.x - AVATAR.radius;
    const top = AVATAR.y - AVATAR.radius;
    if (avatarImage) {
        drawCovering(context, avatarImage, left, top, side, side);
    } else {
        context.fillStyle = palette.avatarFill;
        context.fillRect(left, top, side, side);
        context.textAlign = "center";
        fitText(context, Array.from(nickname)[0] ?? PRODUCT_INITIAL, AVATAR.x, AVATAR.initialY, 142, 76,
            palette.initial, 600);
    }
    context.restore();
}

// The shown categories with their card positions.
export function devicePlaces(model) {
    const shown = DEVICE_ORDER.map((id) => CATEGORIES.find((category) => category.id === id))
        .filter((category) => model[category.showField]);
    const top = shown.length <= 2 ? DEVICES.y : DEVICES.yMany;
    return shown.map((category, index) => {
        const lastOfOdd = shown.length % 2 === 1 && index === shown.length - 1;
        const x = lastOfOdd ? DEVICES.single : (index % 2 === 0 ? DEVICES.left : DEVICES.right);
        return { category, x, y: top + Math.floor(index / 2) * DEVICES.row };
    });
}

function modelText(text, locale) {
    return text === MODEL_NOT_ENTERED || text === MODEL_UNKNOWN ? equipmentCardLabel(text, locale) : text;
}

function drawDevices(context, model, palette) {
    context.textAlign = "left";
    for (const { category, x, y } of devicePlaces(model)) {
        drawCategoryIcon(context, category.id, x, y + 3, palette.muted);
        const { brand, model: name } = splitBrand(model[category.nameField], category.label);
        const brandText = brand === category.label ? equipmentCardLabel(brand, model.locale) : brand;
        fitText(context, brandText.toUpperCase(), x + 61, y + 16, 354, 20, palette.muted, 500);
        twoLineText(context, modelText(name, model.locale), x + 61, y + 56, 354, 30, palette.ink);
    }
}

export function edpiText(dpi, sensitivity) {
    return String(Math.round(dpi * sensitivity * 1000) / 1000);
}

// The game parameters shown as chips, in their order, each as [label, value].
export function parameterChips(model) {
    const chips = [];
    if (model.showSensitivity && model.sensitivity !== null) {
        chips.push([equipmentCardLabel(SENSITIVITY_LABEL, model.locale), String(model.sensitivity)]);
    }
    if (model.showDpi && model.dpi !== null) {
        chips.push(["DPI", String(model.dpi)]);
    }
    if (model.showEdpi && model.dpi !== null && model.sensitivity !== null) {
        chips.push(["eDPI", edpiText(model.dpi, model.sensitivity)]);
    }
    return chips;
}

function drawChips(context, chips, palette) {
    const rowWidth = chips.length * CHIPS.width + (chips.length - 1) * CHIPS.gap;
    const start = (EQUIPMENT_CARD_WIDTH - rowWidth) / 2;
    context.textAlign = "center";
    chips.forEach(([label, value], index) => {
        const x = start + index * (CHIPS.width + CHIPS.gap);
        roundedPath(context, x, CHIPS.y, CHIPS.width, CHIPS.height, CHIPS.radius);
        context.fillStyle = palette.chip;
        context.fill();
        context.lineWidth = 1;
        context.strokeStyle = palette.line;
        context.stroke();
        const centre = x + CHIPS.width / 2;
        fitText(context, label, centre, 1149, 218, 21, palette.muted, 500);
        fitText(context, value, centre, 1190, 218, 31, palette.ink, 650);
    });
}

function drawFooter(context, palette) {
    context.fillStyle = palette.footer;
    context.fillRect(0, FOOTER.y, EQUIPMENT_CARD_WIDTH, EQUIPMENT_CARD_HEIGHT - FOOTER.y);
    context.beginPath();
    context.moveTo(0, FOOTER.y + 0.5);
    context.lineTo(EQUIPMENT_CARD_WIDTH, FOOTER.y + 0.5);
    context.lineWidth = 1;
    context.strokeStyle = palette.line;
    context.stroke();
    context.textAlign = "left";
    context.letterSpacing = "2px";
    fitText(context, PRIMARY_HOST, FOOTER.hostX, FOOTER.hostY, 880, 22, palette.muted, 400);
    context.letterSpacing = "0px";
}

function cardScale(width) {
    const wanted = Number.isFinite(width) ? width : EQUIPMENT_CARD_WIDTH;
    return Math.min(EQUIPMENT_CARD_WIDTH, Math.max(SMALLEST_WIDTH, wanted)) / EQUIPMENT_CARD_WIDTH;
}

export function renderEquipmentCard(canvas, input, options = {}) {
    const { width = EQUIPMENT_CARD_WIDTH, avatarImage = null, wallpaperImage = null } = options;
    const model = normalizeEquipmentCardModel(input);
    const scale = cardScale(width);
    canvas.width = Math.round(EQUIPMENT_CARD_WIDTH * scale);
    canvas.height = Math.round(EQUIPMENT_CARD_HEIGHT * scale);
    const context = canvas.getContext("2d");
    if (!context) {
        throw new Error(NO_DRAWING_CONTEXT);
    }
    // Where the named families are missing, the generic one picks its glyphs by the element's language:
    // a detached canvas has none, and Japanese or Traditional Chinese text would take other forms.
    canvas.lang = model.locale;
    const palette = PALETTES[model.theme];
    const nickname = model.nickname === DEFAULT_NICKNAME ? equipmentCardLabel(DEFAULT_NICKNAME, model.locale)
                                                          : model.nickname;
    const chips = parameterChips(model);
    const showsDeviceName = model.showDeviceName && model.deviceName !== "";
    selectFamily(context, model.locale);
    context.save();
    try {
        context.scale(scale, scale);
        context.textBaseline = "alphabetic";
        roundedPath(context, 0, 0, EQUIPMENT_CARD_WIDTH, EQUIPMENT_CARD_HEIGHT, 28);
        context.clip();
        context.fillStyle = palette.bg;
        context.fillRect(0, 0, EQUIPMENT_CARD_WIDTH, EQUIPMENT_CARD_HEIGHT);
        drawCover(context, model, palette, options);
        drawAvatar(context, nickname, palette, avatarImage);
        context.textAlign = "center";
        fitText(context, nickname, 540, 614, 900, 62, palette.ink, 650);
        drawDevices(context, model, palette);
        drawChips(context, chips, palette);
        if (showsDeviceName) {
            context.textAlign = "center";
            fitText(context, model.deviceName, 540, 1293, 860, 21, palette.muted, 400);
        }
        drawFooter(context, palette);
        roundedPath(context, 1, 1, EQUIPMENT_CARD_WIDTH - 2, EQUIPMENT_CARD_HEIGHT - 2, 27);
        context.strokeStyle = palette.line;
        context.lineWidth = 1;
        context.stroke();
    } finally {
        context.restore();
        forgetFamily(context);
    }
    return {
        width: canvas.width,
        height: canvas.height,
        containsPersonalWallpaper: model.showWallpaper && Boolean(wallpaperImage),
        containsDeviceName: showsDeviceName,
        containsAvatar: Boolean(avatarImage),
        parameterCount: chips.length,
    };
}
