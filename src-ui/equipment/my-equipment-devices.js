// What the equipment page takes from the native replies: the cleaned model names, the monitor names it
// accepts, the detected devices of each category and the entries of the detected-device chooser.
import {deviceDisplayName} from "./equipment-share.js";
import {TEXTS} from "./my-equipment-texts.js";

const MODEL_NAME_UNITS = 120;
const CONTROL = /[\u0000-\u001F\u007F]/g;
// Stand-in names of a monitor without its own; this page also refuses the bare "display".
const GENERIC_DISPLAY = /generic|即插即用|通用.*显示|pnp monitor|^display$/i;
const PERIPHERAL_LISTS = Object.freeze({ mouse: "mice", keyboard: "keyboards", headphones: "headphones" });

export function safeText(value) {
    return typeof value === "string" ? value.replace(CONTROL, "").trim().slice(0, MODEL_NAME_UNITS) : "";
}

export function actualDisplay(name) {
    return typeof name === "string" && !GENERIC_DISPLAY.test(name);
}

const isRecognised = (device) => device?.identified === true && device.identification === "model";

function primaryDisplay(inventory) {
    const displays = inventory?.displays ?? [];
    return displays.find((display) => display.isPrimary) ?? displays[0] ?? null;
}

export function detectedEquipment(inventory, peripherals) {
    const detected = {};
    for (const [category, list] of Object.entries(PERIPHERAL_LISTS)) {
        const device = (peripherals?.[list] ?? []).find(isRecognised);
        detected[category] = device ? deviceDisplayName(device) : "";
    }
    const display = primaryDisplay(inventory);
    detected.display = display && actualDisplay(display.name) ? display.name : "";
    return detected;
}

// The chooser's entries of a category: the name it stores and the mark (a fixed text) shown after it;
// devices without a name are left out.
export function detectedChoices(category, inventory, peripherals) {
    if (category === "display") {
        return (inventory?.displays ?? []).filter((display) => typeof display.name === "string").map((display) => ({
            name: display.name,
            mark: actualDisplay(display.name) ? "" : TEXTS.markUnconfirmed,
        }));
    }
    return (peripherals?.[PERIPHERAL_LISTS[category]] ?? []).flatMap((device) => {
        const name = deviceDisplayName(device) || device.name;
        if (typeof name !== "string" || name === "") {
            return [];
        }
        const mark = device.identification === "ambiguous"
            ? TEXTS.markAmbiguous
            : isRecognised(device) ? "" : TEXTS.markUnconfirmed;
        return [{ name, mark }];
    });
}
