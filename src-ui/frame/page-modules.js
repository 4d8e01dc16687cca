// The page modules of the workspace views, the device tools, the pointer skins and the update section.
// Each arrives with its own part of the client; a build that does not include one has no such file.
// The build lists the scripts it packs, so an absent module is known without asking for it: the frame
// shows that panel as not included. A module that is packed but does not load, or lacks its factory,
// is broken: it is logged with its name and the frame shows a failure notice instead.
import {devicePanels} from "./frame-panels.js";
import {PACKED_SCRIPTS} from "./packed-scripts.js";

const FRONT_END = new URL("../", import.meta.url);

// Each entry: the key its factory is found under, the module's path in the front-end folder and the
// name of its factory. Each device panel's module is found under the panel's id; the workspace views
// and the update section (in the settings view, with the sidebar's badge) serve no single panel.
const WORKSPACE_VIEWS
    = Object.freeze({ key: "workspace", module: "workspace/full-workspace.js", factory: "mountFullWorkspace" });
const UPDATE_SECTION
    = Object.freeze({ key: "update", module: "update/client-update.js", factory: "createClientUpdater" });

const OPTIONAL_MODULES = Object.freeze([
    WORKSPACE_VIEWS,
    ...devicePanels.map(({ id, page }) => Object.freeze({ key: id, module: page.module, factory: page.factory })),
    UPDATE_SECTION,
]);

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
    const loaded = await Promise.all(OPTIONAL_MODULES.map(({ module, factory }) => load(module, factory)));
    const keys = OPTIONAL_MODULES.map(({ key }) => key);
    return Object.freeze({
        factories: Object.freeze(Object.fromEntries(keys.map((key, index) => [key, loaded[index].factory]))),
        failed: Object.freeze(keys.filter((key, index) => loaded[index].failed)),
    });
}
