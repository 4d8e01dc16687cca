// The main window's page frame: the account gate, the twelve panels and their page modules, the search,
// the settings view, the native events and the start-up handshake after which the shell shows the
// window. In a plain browser the same page runs as a preview in which every native command is refused.
import {api, isNative} from "../auth/api.js";
import {CLIENT_VERSION} from "../deployment.js";
import {followNativeSide, installListeners} from "./frame-events.js";
import {runHandshake} from "./frame-handshake.js";
import {createLocations} from "./frame-locations.js";
import {frameMarkup} from "./frame-markup.js";
import "./frame-messages.js";
import {createNavigation} from "./frame-navigation.js";
import {createPages} from "./frame-pages.js";
import {createPreferences} from "./frame-preferences.js";
import {createSwitches} from "./frame-switches.js";
import {createToast} from "./frame-toast.js";
import {createUpdateView} from "./frame-update.js";
import {t} from "../i18n/i18n.js";
import "../i18n/i18n-shell-messages.js";
import "../i18n/i18n-workbench-messages.js";
import "../i18n/i18n-catalog-messages.js";
import {loadPageModules} from "./page-modules.js";
import {createSearch} from "./search-dialog.js";
import {isValidAccount} from "../auth/session-user.js";
import {createTaskStore} from "../tasks/task-data.js";

const CLIENT_ONLY = "在 Windows 客户端中可用";
const UPDATE_NOTICE_VIEWS = Object.freeze(["home", "settings", "tools"]);

/**
 * @typedef {object} FrameState
 * @property {string} view the shown panel, or "auth" while the account gate shows
 * @property {object|null} user the signed-in account as the account reply gives it
 * @property {object|null} device the last DesktopStatus of the native side
 * @property {boolean} menu whether the narrow layout's drawer is open
 * @property {number} revision moves on with every navigation, gate and sign-in step; an asynchronous
 *     step that captured an older value gives up
 * @property {string|null} returnPath where the next sign-in leads
 * @property {string} version the client's version
 * @property {string|null} activeWorkspace the workspace whose view is the active one
 */

const bridge = window.__KAVRION__;
const notify = createToast(document);
const frame = {
    window,
    document,
    root: document.documentElement,
    native: isNative,
    api,
    notify,
    invoke: isNative ? (name, args) => bridge.invoke(name, args ?? {})
                     : () => Promise.reject(new Error(t(CLIENT_ONLY))),
    listen: (name, handler) => bridge.listen(name, handler),
    modules: await loadPageModules(),
    preferences: createPreferences({ notify }),
    state: /** @type {FrameState} */ ({
        view: "auth",
        user: null,
        device: null,
        menu: false,
        revision: 0,
        returnPath: null,
        version: CLIENT_VERSION,
        activeWorkspace: null,
    }),
    identity: "guest",
    signedIn: () => isValidAccount(frame.state.user),
};

let latestSnapshot = null;
frame.snapshot = () => latestSnapshot;
frame.store = createTaskStore({
    api,
    onChange(snapshot) {
        latestSnapshot = snapshot;
        frame.locations.replay();
        if (frame.state.view === "home") {
            frame.pages.renderHome();
        }
        frame.search.refresh();
    },
});
latestSnapshot = frame.store.snapshot();
frame.refreshUpdate = createUpdateView(frame);
frame.updater = frame.modules.factories.update?.({
    native: frame.native,
    invoke: frame.invoke,
    listen: frame.listen,
    notify,
    canNotify: () => document.visibilityState === "visible" && UPDATE_NOTICE_VIEWS.includes(frame.state.view)
        && frame.state.activeWorkspace === null,
    getVersion: () => frame.state.version,
    onChange: frame.refreshUpdate,
}) ?? null;

const theme = frame.preferences.values.theme;
frame.root.setAttribute("data-theme", theme);
frame.root.setAttribute("data-motion", frame.preferences.values.motion ? "on" : "off");
document.getElementById("app").innerHTML = frameMarkup({ native: frame.native, theme });

frame.locations = createLocations(frame);
frame.pages = createPages(frame);
frame.search = createSearch(document, frame);
Object.assign(frame, createSwitches(frame));
Object.assign(frame, createNavigation(frame));
installListeners(frame);
frame.repaintLanguage();

if (frame.native) {
    followNativeSide(frame);
}
frame.restoreSession();
runHandshake(window, { reportReady: frame.native ? () => frame.invoke("window_action", { action: "ready" }) : null });
frame.updater?.start();
window.addEventListener("pagehide", () => frame.updater?.destroy(), { once: true });
