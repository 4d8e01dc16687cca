// The studio's view of the peripherals: one read shared by every caller, the read state, the names
// it fills in where the user or the page has set none, and the choosers of detected devices.
import {
    CATEGORIES,
    cleanText,
    deviceDisplayName,
    isAmbiguous,
    isConfirmed,
    MODEL_UNKNOWN,
    normalizePeripherals,
} from "./equipment-model.js";

const SEPARATOR = " · ";
const AMBIGUOUS = "需确认设备类型";
const DETECTED = Object.freeze(CATEGORIES.filter((category) => category.list !== null));

function readStateOf(peripherals) {
    const devices = DETECTED.flatMap((category) => peripherals[category.list]);
    if (devices.some(isConfirmed)) {
        return "ready";
    }
    return devices.some(isAmbiguous) ? "ambiguous" : "unavailable";
}

function peripheralLabel(device, L) {
    const name = deviceDisplayName(device) || device.name;
    if (isAmbiguous(device)) {
        return name + SEPARATOR + L(AMBIGUOUS);
    }
    return device.identified ? name : name + SEPARATOR + L(MODEL_UNKNOWN);
}

// Reads the peripherals for an opening (joining a read already under way) and fills in the names that
// are not dirty. hooks: invoke, isCurrent(session), refresh(session).
export function readPeripherals(studio, session, { invoke, isCurrent, refresh }) {
    session.readState = "loading";
    if (!studio.pendingRead) {
        const read = Promise.resolve().then(() => invoke("diagnostics_peripherals", {}));
        studio.pendingRead = read;
        read.finally(() => {
            if (studio.pendingRead === read) {
                studio.pendingRead = null;
            }
        }).catch(() => {});
    }
    studio.pendingRead.then((reply) => {
        if (!isCurrent(session)) {
            return;
        }
        studio.peripherals = normalizePeripherals(reply);
        session.readState = readStateOf(studio.peripherals);
        for (const category of DETECTED) {
            if (!session.dirty.has(category.nameField)) {
                const device = studio.peripherals[category.list].find(isConfirmed);
                session.fields[category.nameField] = device ? deviceDisplayName(device) : "";
            }
        }
        refresh(session);
    }, () => {
        if (!isCurrent(session)) {
            return;
        }
        studio.peripherals = null;
        session.readState = "unavailable";
        for (const category of DETECTED) {
            if (!session.dirty.has(category.nameField)) {
                session.fields[category.nameField] = "";
            }
        }
        refresh(session);
    });
}

// Per category, the candidates {label, display or device} of its chooser, or null when it has none.
export function deviceChoosers(studio, session, L) {
    const result = {};
    for (const category of CATEGORIES) {
        const candidates = category.list === null
            ? (session.inventory?.displays ?? []).map((display) => ({ label: cleanText(display?.name, ""), display }))
                .filter((candidate) => candidate.label !== "")
            : (studio.peripherals?.[category.list] ?? []).map((device) => ({ label: peripheralLabel(device, L), device }));
        const anyAmbiguous = category.list !== null && candidates.some(({ device }) => isAmbiguous(device));
        result[category.id] = candidates.length >= 2 || anyAmbiguous ? candidates : null;
    }
    return result;
}
