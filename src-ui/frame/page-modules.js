// The page modules of the workspace views, the device tools, the pointer skins and the update section.
// Each arrives with its own part of the client; a build that does not include one has no such file.
// The build lists the scripts it packs, so an absent module is known without asking for it: the frame
// shows that panel as not included. A module that is packed but does not load, or lacks its factory,
// is broken: it is logged with its name and the frame shows a failure notice instead.
import {PACKED_SCRIPTS} from "./packed-scripts.js";

const FRONT_END = new URL("../", import.meta.url);

// Each entry: the module's path in the front-end folder and the name of its factory.
const OPTIONAL_MODULES = Object.freeze({
    workspace: ["workspace/full-workspace.js", "mountFullWorkspace"],
    diagnostics: ["diagnostics/device-diagnostics.js", "createDeviceDiagnostics"],
    equipment: ["equipment/my-equipment.js", "createMyEquipment"],
    sensitivity: ["sensitivity/sensitivity-converter.js", "createSensitivityConverter"],
    cursors: ["cursors/cursor-skins.js", "createCursorSkins"],
    update: ["update/client-update.js", "createClientUpdater"],
});

const ABSENT = Object.freeze({ factory: null, failed: false });
const FAILED = Object.freeze({ factory: null, failed: true });

async function load(path, name) {
    if (!PACKED_SCRIPTS.includes(path)) {
        return ABSENT;
    }
    try {
        const module = await import(new URL(path, FRONT_END).href);
        if (typeof module[name] === "function") {
            return Object.freeze({ factory: module[name], failed: false });
        }
        console.error(`page module ${path} does not offer ${name}`);
    } catch (error) {
        console.error(`page module ${path} failed to load:`, error);
    }
    return FAILED;
}

// Each entry's factory, or null where the module is absent or broken; `failed` names the broken ones.
export async function loadPageModules() {
    const entries = Object.entries(OPTIONAL_MODULES);
    const loaded = await Promise.all(entries.map(([, [path, name]]) => load(path, name)));
    const keys = entries.map(([key]) => key);
    return Object.freeze({
        factories: Object.freeze(Object.fromEntries(keys.map((key, index) => [key, loaded[index].factory]))),
        failed: Object.freeze(keys.filter((key, index) => loaded[index].failed)),
    });
}
