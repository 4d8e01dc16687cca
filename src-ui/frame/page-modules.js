// The page modules of the workspace views, the device tools, the pointer skins and the update section.
// Each arrives with its own part of the client; a build that does not include one has no such file,
// so they are loaded by name and an absent one is answered with null. The frame then shows that panel
// as unavailable instead of a page that pretends to work.
const OPTIONAL_MODULES = Object.freeze({
    workspace: ["../workspace/full-workspace.js", "mountFullWorkspace"],
    diagnostics: ["../diagnostics/device-diagnostics.js", "createDeviceDiagnostics"],
    equipment: ["../equipment/my-equipment.js", "createMyEquipment"],
    sensitivity: ["../sensitivity/sensitivity-converter.js", "createSensitivityConverter"],
    cursors: ["../cursors/cursor-skins.js", "createCursorSkins"],
    update: ["../update/client-update.js", "createClientUpdater"],
});

async function factoryOf(specifier, name) {
    try {
        const module = await import(specifier);
        return typeof module[name] === "function" ? module[name] : null;
    } catch {
        return null;
    }
}

// Each entry's factory, or null where the module is absent or does not offer it.
export async function loadPageModules() {
    const entries = Object.entries(OPTIONAL_MODULES);
    const factories = await Promise.all(entries.map(([, [specifier, name]]) => factoryOf(specifier, name)));
    return Object.freeze(Object.fromEntries(entries.map(([key], index) => [key, factories[index]])));
}
