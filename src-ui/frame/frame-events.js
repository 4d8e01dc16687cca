// What the frame listens to: one delegated click handler for every page, changes of its selects, key
// presses, pointer presses on the drag areas and resize grips, the document's visibility, the API
// client's login warnings, language changes, and in the client the native side's events.
import {onLocaleChange} from "../i18n/i18n.js";

const WINDOW_FAILED = "窗口操作暂不可用";
const LOGIN_NOT_SAVED = "登录状态未能安全保存，请检查本机存储后重试";

function frameActions(frame) {
    const login = () => frame.accountGate("login", frame.locations.lastOf(frame.state.activeWorkspace));
    return {
        theme: () => frame.theme(),
        search: () => frame.search.showSearch(),
        "close-search": () => frame.search.close(),
        login,
        account: () => (frame.signedIn() ? frame.go("settings") : login()),
        menu: () => frame.setDrawer(!frame.state.menu),
        ...frame.settingsActions,
    };
}

function clickHandler(frame) {
    const actions = frameActions(frame);
    return (event) => {
        const button = event.target.closest?.("button");
        if (!button || button.disabled) {
            return;
        }
        const data = button.dataset;
        const action = data.shell ?? data.action;
        if (data.clientUpdate !== undefined) {
            frame.updater?.action(data.clientUpdate);
        } else if (data.searchIndex !== undefined) {
            frame.search.openSearch(Number(data.searchIndex));
        } else if (data.panel !== undefined) {
            frame.search.close();
            frame.go(data.panel);
        } else if (data.openPath !== undefined) {
            frame.openPath(data.openPath);
        } else if (data.appearance !== undefined) {
            frame.theme(data.appearance);
        } else if (data.window !== undefined) {
            frame.invoke("window_action", { action: data.window }).catch(() => frame.notify(WINDOW_FAILED));
        } else if (action !== undefined && Object.hasOwn(actions, action)) {
            actions[action](button);
        }
    };
}

function keyHandler(frame) {
    return (event) => {
        if ((event.ctrlKey || event.metaKey) && event.key.toLowerCase() === "k") {
            event.preventDefault();
            frame.search.toggle();
        } else if (event.key === "Escape" && frame.state.menu) {
            frame.setDrawer(false);
        }
    };
}

// In the client the frame moves and resizes its own frameless window.
function pointerHandler(frame) {
    const quietly = (action) => frame.invoke("window_action", { action }).catch(() => {});
    return (event) => {
        if (!frame.native || event.button !== 0) {
            return;
        }
        const grip = event.target.closest?.("[data-resize]");
        if (grip) {
            event.preventDefault();
            quietly(`resize-${grip.dataset.resize}`);
        } else if (event.target.closest?.("[data-drag]") && !event.target.closest("button, select, input")) {
            quietly("drag");
        }
    };
}

function changeHandler(frame) {
    return (event) => {
        const select = event.target;
        if (select.matches?.("select[data-language]")) {
            frame.chooseLanguage(select.value);
        } else if (select.matches?.("select[data-workspace-entry]")) {
            frame.chooseEntry(select.value);
        }
    };
}

export function installListeners(frame) {
    const { document, window } = frame;
    document.addEventListener("click", clickHandler(frame));
    document.addEventListener("change", changeHandler(frame));
    document.addEventListener("keydown", keyHandler(frame));
    document.addEventListener("pointerdown", pointerHandler(frame));
    document.addEventListener("visibilitychange", () => {
        const visible = document.visibilityState === "visible";
        frame.authVisible(visible);
        frame.pages.deviceVisibility(visible);
    });
    window.addEventListener("session-warning", (event) => frame.notify(event.detail));
    onLocaleChange(() => frame.repaintLanguage());
}

function onSessionChanged(frame, payload) {
    if (payload?.authenticated === false && frame.signedIn()) {
        frame.state.revision += 1;
        frame.setIdentity(null);
        if (frame.state.view !== "auth") {
            frame.accountGate("login");
        }
    }
    if (payload?.persistent === false) {
        frame.notify(LOGIN_NOT_SAVED);
    }
}

// Subscribes to the native events, then reads the desktop capabilities and the client's version.
export async function followNativeSide(frame) {
    const { state } = frame;
    await Promise.allSettled([
        frame.listen("native-session-changed", (event) => onSessionChanged(frame, event?.payload)),
        frame.listen("desktop-home", () => state.view !== "auth" && frame.go("home")),
        frame.listen("desktop-quick-open", () => state.view !== "auth" && frame.search.showSearch()),
    ]);
    const [device, status]
        = await Promise.allSettled([frame.invoke("get_desktop_preferences"), frame.invoke("native_status")]);
    if (device.status === "fulfilled") {
        state.device = device.value;
    }
    const version = status.status === "fulfilled" ? status.value?.version : undefined;
    if (typeof version === "string" && version !== "") {
        state.version = version;
    }
    frame.renderSettings();
}
