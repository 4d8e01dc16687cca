// The equipment card's model: what the card shows, rebuilt from any input so that nothing unchecked
// reaches the drawing, and the cleaning of detected peripherals for display.
import {normalizeDesktopPreview} from "../diagnostics/device-replies.js";
import {isPlainObject} from "../diagnostics/diagnostics-values.js";
import {normalizeEquipmentLocale} from "./equipment-labels.js";

export const EQUIPMENT_CARD_WIDTH = 1080;
export const EQUIPMENT_CARD_HEIGHT = 1440;

export const DEFAULT_NICKNAME = "Kavrion玩家";
export const MODEL_NOT_ENTERED = "未填写型号";
export const MODEL_UNKNOWN = "未识别型号";

// In the model's fixed order. `list` names the category's list in the normalised peripherals.
export const CATEGORIES = Object.freeze([
    { id: "display", label: "显示器", nameField: "displayName", showField: "showDisplay", list: null },
    { id: "keyboard", label: "键盘", nameField: "keyboardName", showField: "showKeyboard", list: "keyboards" },
    { id: "mouse", label: "鼠标", nameField: "mouseName", showField: "showMouse", list: "mice" },
    { id: "headphones", label: "耳机", nameField: "headphoneName", showField: "showHeadphones", list: "headphones" },
].map((category) => Object.freeze(category)));

export const LIMITS = Object.freeze({
    nickname: 32,
    name: 96,
    deviceName: 80,
    dataUrl: 3145728,
    dpi: 100000,
    sensitivity: 100,
    peripheralCount: 24,
    issueCount: 8,
    issue: 220,
    peripheralId: 180,
    identification: 32,
});

const CONTROL_CHARACTERS = /[\u0000-\u001F\u007F]/g;
const DATA_URL = /^data:image\/(?:png|jpeg|webp);base64,[A-Za-z0-9+/]+={0,2}$/;
// A monitor name that says nothing about the model.
export const GENERIC_DISPLAY = /generic|即插即用|通用.*显示|pnp monitor/i;
const GENERIC_MAKER = /^(?:.*(?:standard|generic|unknown|默认|未知|标准|通用|制造商|manufacturer).*|\(.*\)|usb|hid.*|n\/a|na|vid_.*)$/isu;
const COMPANY_WORDS = /\b(?:incorporated|corporation|inc|corp|ltd|limited)\b\.?/gu;
const PUNCTUATION_AND_SPACE = /[\p{P}\p{S}\s]/gu;

// The cleaned text: controls removed, trimmed, at most `limit` UTF-16 units; the fallback for a
// non-text or an empty result.
export function cleanText(value, fallback, limit = LIMITS.name) {
    if (typeof value !== "string") {
        return fallback;
    }
    const text = value.replace(CONTROL_CHARACTERS, "").trim().slice(0, limit);
    return text === "" ? fallback : text;
}

// A positive number of at most `max` (an integer when asked), from a number or a text; else null.
export function parameterValue(value, max, integer = false) {
    if (value === null || value === "" || (typeof value !== "number" && typeof value !== "string")) {
        return null;
    }
    const number = Number(value);
    const valid = Number.isFinite(number) && number > 0 && number <= max && (!integer || Number.isInteger(number));
    return valid ? number : null;
}

function imageDataUrl(value) {
    return typeof value === "string" && value.length <= LIMITS.dataUrl && DATA_URL.test(value) ? value : null;
}

export function isAcceptedDataUrl(value) {
    return imageDataUrl(value) !== null;
}

function objectOf(value) {
    return isPlainObject(value) ? value : {};
}

export function normalizeEquipmentCardModel(raw = {}) {
    const input = objectOf(raw);
    const wallpaper = normalizeDesktopPreview({ wallpaper: input.wallpaper }).wallpaper;
    const model = {
        locale: normalizeEquipmentLocale(input.locale),
        theme: input.theme === "light" ? "light" : "dark",
        nickname: cleanText(input.nickname, DEFAULT_NICKNAME, LIMITS.nickname),
    };
    for (const category of CATEGORIES) {
        model[category.nameField] = cleanText(input[category.nameField], MODEL_NOT_ENTERED);
    }
    model.deviceName = cleanText(input.deviceName, "", LIMITS.deviceName);
    for (const category of CATEGORIES) {
        model[category.showField] = input[category.showField] !== false;
    }
    Object.assign(model, {
        showDeviceName: input.showDeviceName === true,
        showWallpaper: input.showWallpaper === true && wallpaper.status === "ready",
        wallpaper,
        avatarDataUrl: imageDataUrl(input.avatarDataUrl),
        coverDataUrl: imageDataUrl(input.coverDataUrl),
        dpi: parameterValue(input.dpi, LIMITS.dpi, true),
        sensitivity: parameterValue(input.sensitivity, LIMITS.sensitivity),
        showDpi: input.showDpi !== false,
        showSensitivity: input.showSensitivity !== false,
        showEdpi: input.showEdpi !== false && input.showDpi !== false && input.showSensitivity !== false,
    });
    return model;
}

function normalizePeripheral(raw, index) {
    const entry = objectOf(raw);
    return {
        id: cleanText(entry.id, `device-${index}`, LIMITS.peripheralId),
        name: cleanText(entry.name, MODEL_UNKNOWN),
        manufacturer: cleanText(entry.manufacturer, ""),
        identified: entry.identified === true,
        identification: cleanText(entry.identification, "generic", LIMITS.identification),
        source: cleanText(entry.source, "", LIMITS.identification),
        color: cleanText(entry.color, null),
        colorSource: cleanText(entry.colorSource, null),
    };
}

function peripheralList(value) {
    return Array.isArray(value) ? value.slice(0, LIMITS.peripheralCount).map(normalizePeripheral) : [];
}

export function normalizePeripherals(raw) {
    const reply = objectOf(raw);
    const issues = Array.isArray(reply.issues) ? reply.issues.filter((issue) => typeof issue === "string") : [];
    return {
        keyboards: peripheralList(reply.keyboards),
        mice: peripheralList(reply.mice),
        headphones: peripheralList(reply.headphones),
        issues: issues.slice(0, LIMITS.issueCount).map((issue) => cleanText(issue, "", LIMITS.issue)),
    };
}

export function isConfirmed(device) {
    return device.identified === true && device.identification === "model";
}

export function isAmbiguous(device) {
    return device.identification === "ambiguous";
}

function compareForm(text) {
    return text.toLocaleLowerCase().replace(COMPANY_WORDS, "").replace(PUNCTUATION_AND_SPACE, "");
}

// The name to show for a detected device: the maker is put in front only when it says something the
// name does not already say.
export function deviceDisplayName(device) {
    const entry = objectOf(device);
    if (entry.identified !== true && entry.identification !== "ambiguous") {
        return "";
    }
    const name = cleanText(entry.name, "");
    const maker = cleanText(entry.manufacturer, "");
    if (name === "") {
        return "";
    }
    const generic = maker === "" || GENERIC_MAKER.test(maker);
    if (generic || compareForm(name).includes(compareForm(maker))) {
        return name;
    }
    return cleanText(`${maker} ${name}`, "");
}

// The monitor's name when it names a model, else the empty text.
export function displayModelName(display) {
    const name = cleanText(objectOf(display).name, "");
    return GENERIC_DISPLAY.test(name) ? "" : name;
}

function chosenDisplay(inventory) {
    const displays = Array.isArray(objectOf(inventory).displays) ? inventory.displays : [];
    return displays.find((display) => objectOf(display).isPrimary === true) ?? displays[0] ?? null;
}

function detectedName(peripherals, list) {
    const device = (peripherals?.[list] ?? []).find(isConfirmed);
    return device ? deviceDisplayName(device) : "";
}

export function createEquipmentCardModel({
    inventory, desktopPreview, peripherals, equipment, user, trainingPreferences, theme, locale,
} = {}) {
    const chosen = objectOf(equipment);
    const preview = objectOf(desktopPreview);
    const account = objectOf(user);
    const training = objectOf(trainingPreferences);
    const detected = peripherals ? normalizePeripherals(peripherals) : null;
    const input = {
        theme,
        locale,
        nickname: typeof account.nickname === "string" && account.nickname !== "" ? account.nickname : account.name,
        deviceName: preview.deviceName,
        wallpaper: preview.wallpaper,
        dpi: training.dpi,
        sensitivity: training.sensitivity,
        showDeviceName: false,
        showWallpaper: false,
    };
    for (const category of CATEGORIES) {
        if (Object.hasOwn(chosen, category.id)) {
            input[category.nameField] = chosen[category.id];
        } else {
            input[category.nameField]
                = category.list ? detectedName(detected, category.list) : displayModelName(chosenDisplay(inventory));
        }
    }
    return normalizeEquipmentCardModel(input);
}
