// How a workspace controller makes the native view follow its state: the one queue of native steps
// shared by every workspace, opening or showing the view at the viewport's rectangle, moving it to
// another page, the load time limit, and reading back the page the view is on. Counters in the
// controller's state tell each answer whether it still counts: epoch (invalidation and disposal),
// navigationSerial (each navigation) and locationRead (each location).
import {boundsOf, TEXTS} from "./full-workspace-markup.js";
import {recentWorkspacePath, resolveWorkspace} from "./workspace-routes.js";

const LOAD_LIMIT_MS = 30000;
const MAX_TITLE_UNITS = 180;
const MAX_NATIVE_TEXT = 200;
export const ignore = () => {};

// Every native step that shows, hides, opens, moves, navigates, reloads or closes a view of any
// workspace waits for the one before it, so a slow step of a hidden workspace can never show that
// workspace after the user has chosen another.
let queueTail = Promise.resolve();
function enqueue(task) {
    const run = queueTail.then(() => task());
    queueTail = run.then(ignore, ignore);
    return run;
}

// A native rejection shown as it came when it is a short text, else the fallback.
function failureText(reason, fallback) {
    return typeof reason === "string" && reason !== "" && reason.length < MAX_NATIVE_TEXT ? reason : fallback;
}

function cleanTitle(title) {
    return typeof title === "string" && title.trim() !== "" ? title.trim().slice(0, MAX_TITLE_UNITS) : null;
}

/**
 * @param {object} context id, native, invoke, state (the controller's), viewport, paint, clearPending,
 *     getTheme, getEntryMode, onLocation, whenSubscribed (settles once the events are registered)
 */
export function createViewSync(context) {
    const { id, native, invoke, state, viewport, paint, getTheme, getEntryMode, onLocation } = context;
    let loadTimer = null;

    const hideView = () => invoke("hide_workspace", { id }).catch(ignore);
    const superseded = (epoch) => state.disposed || state.epoch !== epoch;
    const blocked = () => !state.visible || state.covered || state.pending !== null || state.error !== "";

    function stopLoadTimer() {
        clearTimeout(loadTimer);
        loadTimer = null;
    }

    function startLoadTimer() {
        stopLoadTimer();
        const { epoch, navigationSerial } = state;
        loadTimer = setTimeout(() => {
            loadTimer = null;
            if (superseded(epoch) || state.navigationSerial !== navigationSerial || !state.loading) {
                return;
            }
            state.loading = false;
            state.error = TEXTS.timedOut;
            paint();
            enqueue(hideView);
        }, LOAD_LIMIT_MS);
    }

    function fail(reason, fallback) {
        state.loading = false;
        state.error = failureText(reason, fallback);
        stopLoadTimer();
        paint();
        return hideView();
    }

    // The frame hears of each address once; a private tactics board is never passed on.
    function report() {
        const recent = recentWorkspacePath(state.path);
        const signature = `${recent}\n${state.pageTitle}`;
        if (recent === null || signature === state.lastReported) {
            return;
        }
        state.lastReported = signature;
        onLocation({ id, path: recent, title: state.pageTitle });
    }

    function takeLocation(location) {
        const where = resolveWorkspace(location?.url);
        if (!where || where.id !== id) {
            return;
        }
        state.path = where.path;
        state.pageTitle = cleanTitle(location.title) ?? state.pageTitle;
        report();
    }

    async function readLocation() {
        const epoch = state.epoch;
        const read = ++state.locationRead;
        try {
            const location = await invoke("get_embedded_location", { id });
            if (!superseded(epoch) && state.locationRead === read && location?.id === id) {
                takeLocation(location);
            }
        } catch {
            // The view may be between pages; its next event brings the address.
        }
    }

    // Makes the native view match the state: hidden, opened at the current path, or shown at the
    // viewport's rectangle. Runs inside the queue.
    async function reconcileStep() {
        if (!native || state.disposed) {
            return;
        }
        await context.whenSubscribed();
        if (state.disposed) {
            return;
        }
        if (blocked()) {
            await hideView();
            return;
        }
        const epoch = state.epoch;
        try {
            if (state.created) {
                await invoke("activate_workspace", { id, bounds: boundsOf(viewport), theme: getTheme() });
            } else {
                state.loading = true;
                paint();
                startLoadTimer();
                const entryMode = getEntryMode() === "legacy-top" ? "legacy-top" : "auto";
                await invoke("open_workspace",
                    { id, path: state.path, bounds: boundsOf(viewport), theme: getTheme(), entryMode });
                if (superseded(epoch)) {
                    await hideView();
                    return;
                }
                state.created = true;
                paint();
            }
        } catch (reason) {
            await (superseded(epoch) ? hideView() : fail(reason, TEXTS.openFailed));
            return;
        }
        if (superseded(epoch) || blocked()) {
            await hideView();
            return;
        }
        readLocation();
    }

    // Moves the view to another page of this workspace: true once it was sent there, false when it
    // failed or was overtaken, no value when the view was not open and opens at the target instead.
    // Runs inside the queue.
    async function navigateStep(target) {
        if (state.disposed) {
            return false;
        }
        const epoch = state.epoch;
        const serial = ++state.navigationSerial;
        const current = () => !superseded(epoch) && state.navigationSerial === serial;
        context.clearPending();
        if (!state.created) {
            state.path = target;
            await reconcileStep();
            return undefined;
        }
        state.loading = true;
        state.error = "";
        paint();
        startLoadTimer();
        try {
            await invoke("navigate_embedded_workspace", { id, path: target });
        } catch (reason) {
            if (current()) {
                await fail(reason, TEXTS.switchFailed);
            }
            return false;
        }
        if (!current()) {
            return false;
        }
        state.path = target;
        await reconcileStep();
        return true;
    }

    // Asks the view to load its page again; a view that cannot is opened anew by the reconciliation.
    async function reloadStep() {
        const epoch = state.epoch;
        if (state.created) {
            startLoadTimer();
            try {
                await invoke("workspace_action", { id, action: "reload" });
            } catch {
                if (state.epoch === epoch) {
                    state.created = false;
                }
            }
        }
        if (state.epoch === epoch) {
            await reconcileStep();
        }
    }

    async function resizeStep() {
        if (state.created && state.visible && !state.covered && !state.disposed) {
            await invoke("resize_workspace", { id, bounds: boundsOf(viewport) }).catch(ignore);
        }
    }

    return {
        hide: () => enqueue(hideView),
        reconcile: () => enqueue(reconcileStep),
        navigate(target) {
            state.scheduledPath = target;
            return enqueue(() => navigateStep(target).finally(() => {
                if (state.scheduledPath === target) {
                    state.scheduledPath = null;
                }
            }));
        },
        reload: () => enqueue(reloadStep),
        resize: () => enqueue(resizeStep),
        close: () => enqueue(async () => {
            await hideView();
            await invoke("close_workspace", { id }).catch(ignore);
        }),
        takeLocation,
        startLoadTimer,
        stopLoadTimer,
    };
}
