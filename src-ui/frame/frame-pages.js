// The page controllers the frame keeps: the home page, one controller per workspace view and the
// device tool pages, each created on first use in a panel section of its own. A panel whose page
// module this build does not include, or whose module is broken, shows a notice instead.
import {devicePanels, panelOf} from "./frame-panels.js";
import {
    MODULE_FAILED,
    MODULE_FAILED_TITLE,
    UNAVAILABLE_FEATURE,
    UNAVAILABLE_TITLE,
    UNAVAILABLE_WORKSPACE
} from "./frame-messages.js";
import {t} from "../i18n/i18n.js";
import {escapeHtml, icon} from "../common/ui.js";
import {createWorkbench} from "../workbench/workbench.js";
import {workspaces as workspaceTable} from "../workspace/workspace-routes.js";

const MISSING_COMMAND = /^Command \S+ not found$/;
const PIN_DONE = "已固定到副屏，点击卡片不会让游戏失去焦点";
const PIN_FAILED = "副屏点位卡暂时不可用";

// A controller's operation as a promise that never rejects.
function quietly(call) {
    try {
        return Promise.resolve(call()).catch(() => {});
    } catch {
        return Promise.resolve();
    }
}

// What a rejected native call says: its text, else its message, else the fallback. The dispatcher's
// answer to a command this build does not have says nothing a user could act on.
function failureText(error, fallback) {
    const text = typeof error === "string" ? error : error?.message;
    return typeof text === "string" && text !== "" && !MISSING_COMMAND.test(text) ? text : fallback;
}

/**
 * What a page module is given with its host element, and what it answers.
 * @typedef {object} PageDeps
 * @property {boolean} native
 * @property {(name: string, args?: object) => Promise<unknown>} invoke
 * @property {(message: string, params?: object) => void} notify
 * @property {() => object|null} [getUser]
 * @typedef {object} PageController
 * @property {(visible: boolean) => unknown} setVisible
 * @property {() => unknown} destroy
 */

export function createPages(frame) {
    const { document, state, modules } = frame;
    const area = document.querySelector(".desktop-panels");
    const workspaces = new Map();
    const devices = new Map();
    let home = null;
    let retirement = Promise.resolve();

    function section(id) {
        const existing = document.getElementById(`panel-${id}`);
        if (existing) {
            return existing;
        }
        const created = document.createElement("section");
        created.id = `panel-${id}`;
        created.className = "desktop-panel";
        area.append(created);
        return created;
    }

    // The notice of a panel without its page module: not included in this build, or broken.
    function showUnavailable(host, key, absentText) {
        const [title, text]
            = modules.failed.includes(key) ? [MODULE_FAILED_TITLE, MODULE_FAILED] : [UNAVAILABLE_TITLE, absentText];
        host.innerHTML = `<div class="panel-unavailable">${icon("alert")}<h2>${escapeHtml(t(title))}</h2><p>${
            escapeHtml(t(text))}</p></div>`;
    }

    function pin(lineupId) {
        frame.invoke("desktop_card_open", { lineupId })
            .then(() => frame.notify(PIN_DONE), (error) => frame.notify(failureText(error, PIN_FAILED)));
    }

    function showHome() {
        if (home) {
            home.render();
            return;
        }
        home = createWorkbench(section("home"), {
            getSnapshot: frame.snapshot,
            getUser: () => state.user,
            onOpen: (path) => frame.openPath(path),
            onLogin: () => frame.accountGate(),
            onRefresh: () => frame.store.load(),
            onRemove: (key) => frame.store.removeRecent(key),
            onPin: frame.native ? pin : null,
        });
    }

    function workspaceLogin(route, request) {
        frame.accountGate("login", request?.returnTo ?? request?.path ?? route.path);
    }

    // The controller of a route's workspace, created on first use; null without the module.
    function workspace(route) {
        if (workspaces.has(route.id)) {
            return workspaces.get(route.id);
        }
        const host = section(route.id);
        if (!modules.factories.workspace) {
            showUnavailable(host, "workspace", UNAVAILABLE_WORKSPACE);
            return null;
        }
        const controller = modules.factories.workspace(host, {
            id: route.id,
            initialPath: route.path,
            title: route.title,
            native: frame.native,
            invoke: frame.invoke,
            listen: frame.listen,
            getTheme: () => frame.preferences.values.theme,
            getEntryMode: () => frame.preferences.values.workspaceEntry,
            notify: frame.notify,
            onLogin: (request) => workspaceLogin(route, request),
            onOpen: (path) => frame.openPath(path),
            onLocation: (location) => frame.locations.rememberLocation(location),
        });
        workspaces.set(route.id, controller);
        return controller;
    }

    function deviceDeps(view) {
        const deps = { native: frame.native, invoke: frame.invoke, notify: frame.notify };
        if (view !== "cursors") {
            deps.getUser = () => state.user;
        }
        if (view === "diagnostics") {
            deps.getMotion = () => frame.preferences.values.motion;
            deps.setMotion = (value) => {
                frame.preferences.setMotionFirst(value);
                frame.applyMotion();
            };
        }
        return deps;
    }

    // The device page of a panel, created on first use; null without its module.
    function device(view) {
        if (devices.has(view)) {
            return devices.get(view);
        }
        const host = section(view);
        if (!modules.factories[view]) {
            showUnavailable(host, view, UNAVAILABLE_FEATURE);
            return null;
        }
        const controller = modules.factories[view](host, deviceDeps(view));
        devices.set(view, controller);
        return controller;
    }

    function destroyDevices() {
        for (const controller of devices.values()) {
            controller.destroy();
        }
        devices.clear();
        for (const { id } of devicePanels) {
            document.getElementById(`panel-${id}`)?.replaceChildren();
        }
    }

    // The controllers of an account are closed together with their views, so that the next account
    // cannot bring back a private route of the previous one before it opens its own.
    function retireWorkspaces() {
        const retiring = [...workspaces.values()];
        workspaces.clear();
        retirement
            = Promise.allSettled([retirement, ...retiring.map((controller) => quietly(() => controller.destroy()))]);
        for (const { id } of workspaceTable) {
            document.getElementById(`panel-${id}`)?.remove();
        }
    }

    return {
        section,
        showHome,
        workspace,
        device,
        destroyDevices,
        retireWorkspaces,
        // Settles once the retired views are closed and every other view is hidden.
        settleOthers(keepId) {
            const hidden = [...workspaces].filter(([id]) => id !== keepId).map(([,
                controller]) => quietly(() => controller.setVisible(false)));
            return Promise.allSettled([retirement, ...hidden]);
        },
        hideWorkspaces() {
            for (const controller of workspaces.values()) {
                quietly(() => controller.setVisible(false));
            }
        },
        // Hides the other device pages; the page of `view` is told by its showing.
        hideDevices(view) {
            for (const [panel, controller] of devices) {
                if (panel !== view) {
                    controller.setVisible(false);
                }
            }
        },
        deviceVisibility(visible) {
            for (const [panel, controller] of devices) {
                if (!panelOf(panel).page.ignoresDocumentVisibility) {
                    controller.setVisible(visible && state.view === panel);
                }
            }
        },
        cover(covered) {
            const controller = workspaces.get(state.activeWorkspace);
            return quietly(() => controller?.setCovered(covered));
        },
        renderHome: () => home?.render(),
    };
}
