// One full workspace inside the main window's page. The native side lays the workspace's web view over
// this panel's viewport; the controller tells it where that is and when the view may show, follows the
// view's page through the workspace events, and shows a status panel underneath while the page loads,
// after a failure, or, in a plain browser, a static preview. It holds no rights of its own: the native
// side checks the caller, the login and every address again.
import {followWorkspaceEvents} from "./full-workspace-events.js";
import {hostMarkup, paintState, TEXTS, translateDialog} from "./full-workspace-markup.js";
import {createViewSync, ignore} from "./full-workspace-sync.js";
import {onLocaleChange, t} from "../i18n/i18n.js";
import "../i18n/i18n-shell-messages.js";
import "../i18n/i18n-workbench-messages.js";
import {authenticationPath, officialPath, resolveWorkspace, workspaces} from "./workspace-routes.js";
import {FULL_TACTICS} from "./workspace-table.js";

export {resolveWorkspace, workspaces} from "./workspace-routes.js";

const EDITOR_PATHNAME = "/tactics";

function initialState(route, title) {
    return {
        path: route.path,
        pageTitle: title,
        visible: true,
        covered: false,
        created: false,
        disposed: false,
        invalidated: false,
        epoch: 0,
        generation: -1,
        loading: true,
        error: "",
        pending: null,
        navigationSerial: 0,
        lastReported: "",
        locationRead: 0,
        scheduledPath: null,
    };
}

/**
 * @param {HTMLElement} host the panel the controller fills
 * @param {object} options id, initialPath, title, native, invoke, listen (the bridge's by default),
 *     getTheme, getEntryMode, notify, onLogin, onOpen, onLocation
 * @returns {{open: Function, setVisible: Function, setCovered: Function, destroy: Function}}
 */
export function mountFullWorkspace(host, options) {
    const { id, native, invoke } = options;
    const notify = options.notify ?? ignore;
    const onLogin = options.onLogin ?? ignore;
    const onOpen = options.onOpen ?? ignore;

    const workspace = workspaces.find((candidate) => candidate.id === id);
    const route = workspace ? resolveWorkspace(options.initialPath ?? workspace.path) : null;
    if (!route || route.id !== id) {
        throw new TypeError(t(TEXTS.mismatch));
    }
    const state = initialState(route, options.title || workspace.title);

    host.classList.add("full-workspace-host");
    host.dataset.workspaceId = id;
    host.innerHTML = hostMarkup(id);
    const viewport = host.querySelector(".full-workspace-viewport");
    const panel = host.querySelector(".full-workspace-state");
    const dialog = host.querySelector(".full-workspace-confirm");

    function paint() {
        if (!state.disposed) {
            paintState(panel, workspace, {...state, native });
        }
    }

    function clearPending() {
        state.pending = null;
        if (dialog.open) {
            dialog.close();
        }
    }

    let events = null;
    const view = createViewSync({
        id,
        native,
        invoke,
        state,
        viewport,
        paint,
        clearPending,
        getTheme: options.getTheme,
        getEntryMode: options.getEntryMode ?? (() => "auto"),
        onLocation: options.onLocation ?? ignore,
        whenSubscribed: () => events?.registered,
    });

    // Leaving the open tactics editor may lose unsaved work: the view steps aside while the user
    // confirms. Only the editor document asks; the other tactics pages move at once, and addresses of
    // other workspaces go to the frame before this point.
    async function confirmLeavingEditor(target) {
        const epoch = state.epoch;
        state.pending = target;
        await view.hide();
        if (!state.disposed && state.epoch === epoch && state.visible && !state.covered && state.pending === target) {
            dialog.showModal();
        } else if (state.pending === target) {
            clearPending();
        }
        return false;
    }

    const otherWorkspace = (target) => onOpen(target.path, { sourceId: id, targetId: target.id, title: target.title });

    async function open(value = workspace.path) {
        if (state.disposed) {
            return false;
        }
        const login = authenticationPath(value);
        if (login) {
            onLogin({ id, path: state.path, returnTo: login.returnTo });
            return false;
        }
        if (officialPath(value) === "/") {
            onOpen("/", { sourceId: id });
            return false;
        }
        const target = resolveWorkspace(value);
        if (!target) {
            notify(t(TEXTS.addressRefused));
            return false;
        }
        if (target.id !== id) {
            otherWorkspace(target);
            return false;
        }
        if (target.path === (state.scheduledPath ?? state.path)) {
            clearPending();
            await view.reconcile();
            return undefined;
        }
        if (!native) {
            state.path = target.path;
            paint();
            return true;
        }
        if (id === FULL_TACTICS && state.created && state.path.split(/[?#]/, 1)[0] === EDITOR_PATHNAME) {
            return confirmLeavingEditor(target.path);
        }
        return view.navigate(target.path);
    }

    function takePage(location) {
        state.locationRead += 1;
        view.takeLocation(location);
    }

    const reactions = {
        "workspace-navigation": takePage,
        "workspace-loaded"(location) {
            takePage(location);
            state.loading = false;
            state.error = "";
            view.stopLoadTimer();
            paint();
            if (!state.visible || state.covered || state.pending !== null) {
                view.hide();
            }
        },
        "workspace-error"(failure) {
            const message = failure.message;
            state.loading = false;
            state.error = typeof message === "string" && message !== "" ? message : TEXTS.unreachable;
            view.stopLoadTimer();
            paint();
            view.hide();
        },
        "workspace-open-request"(request) {
            if (typeof request.targetId !== "string" || request.targetId === id) {
                open(request.url);
                return;
            }
            const target = resolveWorkspace(request.url);
            if (target) {
                otherWorkspace(target);
            } else if (officialPath(request.url) === "/") {
                onOpen("/", { sourceId: id });
            } else {
                notify(t(TEXTS.linkRefused));
            }
        },
        "workspace-login-required"(request) {
            const login = authenticationPath(request.url);
            view.hide();
            onLogin({ id, path: state.path, returnTo: login?.returnTo });
        },
        "workspace-navigation-blocked"() {
            notify(t(TEXTS.linkRefused));
        },
        // The login changed or the view was closed natively: the view is gone, and the next showing
        // opens it again at the last known page.
        "workspace-invalidated"() {
            state.epoch += 1;
            state.locationRead += 1;
            state.navigationSerial += 1;
            state.scheduledPath = null;
            state.created = false;
            state.invalidated = true;
            clearPending();
            state.loading = false;
            state.error = state.visible ? TEXTS.accountChanged : "";
            view.stopLoadTimer();
            paint();
        },
    };
    if (native) {
        events = followWorkspaceEvents({ id, listen: options.listen ?? window.__KAVRION__?.listen, state, reactions });
    }

    const actions = {
        cancel() {
            clearPending();
            view.reconcile();
        },
        confirm() {
            const target = state.pending;
            clearPending();
            if (target !== null) {
                view.navigate(target);
            }
        },
        retry() {
            state.invalidated = false;
            state.error = "";
            state.loading = true;
            paint();
            view.reload();
        },
    };

    function onClick(event) {
        const action = event.target.closest?.("[data-workspace-action]")?.dataset.workspaceAction;
        if (action && Object.hasOwn(actions, action)) {
            actions[action]();
        }
    }

    function onDialogCancel(event) {
        event.preventDefault();
        actions.cancel();
    }

    // At most one resize per animation frame, whatever the number of size changes in between.
    let animationFrame = null;
    const resizer = new window.ResizeObserver(() => {
        window.cancelAnimationFrame(animationFrame);
        animationFrame = window.requestAnimationFrame(() => {
            animationFrame = null;
            if (native && state.created && state.visible && !state.covered && !state.disposed) {
                view.resize();
            }
        });
    });

    host.addEventListener("click", onClick);
    dialog.addEventListener("cancel", onDialogCancel);
    resizer.observe(viewport);
    const stopLocale = onLocaleChange(() => {
        paint();
        translateDialog(dialog);
    });
    paint();

    let teardown = null;
    function destroy() {
        if (teardown) {
            return teardown;
        }
        stopLocale();
        state.disposed = true;
        state.epoch += 1;
        state.locationRead += 1;
        view.stopLoadTimer();
        window.cancelAnimationFrame(animationFrame);
        resizer.disconnect();
        clearPending();
        host.removeEventListener("click", onClick);
        dialog.removeEventListener("cancel", onDialogCancel);
        events?.stop();
        teardown = native ? view.close() : Promise.resolve();
        return teardown;
    }

    return {
        open,
        setVisible(value) {
            state.visible = Boolean(value);
            if (!state.visible) {
                clearPending();
            } else if (state.invalidated) {
                state.invalidated = false;
                state.loading = true;
                state.error = "";
                paint();
            }
            return view.reconcile();
        },
        setCovered(value) {
            state.covered = Boolean(value);
            return view.reconcile();
        },
        destroy,
    };
}
