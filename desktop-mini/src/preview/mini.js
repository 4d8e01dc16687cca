// The preview's assistant state: settings kept in the browser's storage, the panel opened and closed
// in memory, site links opened in a new tab.
import {DEFAULT_SETTINGS, initialMiniState} from "../mini-defaults.js";
import {isSiteAddress} from "./site.js";

export const SETTINGS_KEY = "kavrion-mini-preview-settings";
export const SITE_ONLY = "仅允许打开Kavrion网站";

function knownSettings(value) {
    if (value === null || typeof value !== "object" || Array.isArray(value)) {
        return {};
    }
    return Object.fromEntries(Object.entries(value).filter(([key]) => Object.hasOwn(DEFAULT_SETTINGS, key)));
}

function storedSettings(storage) {
    try {
        return knownSettings(JSON.parse(storage().getItem(SETTINGS_KEY)));
    } catch {
        return {};
    }
}

function storeSettings(storage, settings) {
    try {
        storage().setItem(SETTINGS_KEY, JSON.stringify(settings));
    } catch {
        // A blocked storage only loses the settings for the next visit.
    }
}

function viewOf(args) {
    return args?.view === "settings" ? "settings" : "home";
}

export function createPreviewMini({win, events}) {
    const storage = () => win.localStorage;
    const state = initialMiniState(false);
    state.settings = { ...state.settings, ...storedSettings(storage) };

    const announce = () => {
        events.emit("mini:state", state);
        return structuredClone(state);
    };
    const nothing = () => null;

    return {
        mini_get_state: () => structuredClone(state),
        mini_update_settings(args) {
            state.settings = { ...state.settings, ...knownSettings(args?.patch) };
            storeSettings(storage, state.settings);
            return announce();
        },
        mini_toggle_panel(args) {
            state.panelOpen = !state.panelOpen;
            state.panelView = viewOf(args);
            return announce();
        },
        mini_open_panel(args) {
            state.panelOpen = true;
            state.panelView = viewOf(args);
            return announce();
        },
        mini_close_panel() {
            state.panelOpen = false;
            return announce();
        },
        mini_open_external(args) {
            if (!isSiteAddress(args?.url)) {
                throw SITE_ONLY;
            }
            win.open(args.url, "_blank", "noopener,noreferrer");
            return announce();
        },
        mini_start_drag: nothing,
        mini_snap_ball: nothing,
        mini_show_menu: nothing,
        mini_quit: nothing,
        cancel_public_requests: nothing,
    };
}
