// The user's side of the client update: the settings view's update section, the badge's condition and
// the toasts that announce a new version. It follows the native update state through its event and
// the update commands' replies, newest revision first, and never checks, downloads or installs on its
// own beyond the one automatic check of each page load.
import {LATER_TOAST, NEW_VERSION_TOAST} from "./client-update-messages.js";
import {BUSY_STAGES, updateSettingsMarkup, updateProgress} from "./client-update-markup.js";
import {readLocal, writeLocal} from "../common/ui.js";

export {updateProgress, updateSettingsMarkup};

const STAGES = Object.freeze(
    ["idle", "checking", "available", "up_to_date", "unavailable", "downloading", "ready", "installing", "error"]);
const NOTES_LIMIT = 4000;
const STATE_EVENT = "client-update-state";
export const REMINDER_KEY = "kavrion.desktop.update-reminder.v1";
export const REMINDER_MS = 86400000;

const LOCAL_STORAGE = Object.freeze({ read: readLocal, write: writeLocal });

// The page copy of a native snapshot; `version` is the client version the controller knows.
export function normalizeUpdate(value, version) {
    const source = value !== null && typeof value === "object" ? value : {};
    const text = (field) => (typeof field === "string" ? field : null);
    return {
        stage: STAGES.includes(source.stage) ? source.stage : "idle",
        currentVersion: text(source.currentVersion) || version,
        version: text(source.version),
        notes: (text(source.notes) ?? "").slice(0, NOTES_LIMIT),
        downloadedBytes: typeof source.downloadedBytes === "number" ? Math.max(0, source.downloadedBytes) : 0,
        totalBytes: typeof source.totalBytes === "number" && source.totalBytes > 0 ? source.totalBytes : null,
        errorCode: source.errorCode,
        failedAction: source.failedAction,
        lastCheckedAt: source.lastCheckedAt,
        revision: typeof source.revision === "number" ? source.revision : 0,
    };
}

// storage and now replace the page's local storage and clock in tests.
export function createClientUpdater({
    native, invoke, listen, onChange, notify, canNotify, getVersion, storage = LOCAL_STORAGE, now = Date.now
}) {
    let update = normalizeUpdate(null, getVersion());
    let pending = false;
    let confirmInstall = false;
    let started = false;
    let destroyed = false;
    let remindedVersion = null;
    let unsubscribe = null;

    const busy = () => BUSY_STAGES.includes(update.stage);
    const render = () => {
        if (!destroyed) {
            onChange();
        }
    };

    function reminded(version) {
        const reminder = storage.read(REMINDER_KEY, null);
        return reminder?.version === version && typeof reminder.until === "number" && reminder.until > now();
    }

    function accept(value) {
        if (destroyed || value === null || typeof value !== "object") {
            return;
        }
        const next = normalizeUpdate(value, getVersion());
        if (next.revision < update.revision) {
            return;
        }
        update = next;
        if (!(update.stage === "ready" || (update.stage === "error" && update.failedAction === "install"))) {
            confirmInstall = false;
        }
        if (update.stage === "available" && update.version !== remindedVersion && canNotify()
            && !reminded(update.version)) {
            remindedVersion = update.version;
            notify(NEW_VERSION_TOAST);
        }
        render();
    }

    async function run(action, args) {
        if (!native || pending || busy()) {
            return;
        }
        pending = true;
        render();
        try {
            accept(await invoke(`client_update_${action}`, args));
        } catch {
            // The revision stays, so the next native snapshot replaces this page-only error.
            update = { ...update, stage: "error", failedAction: action, errorCode: `${action}_failed` };
        } finally {
            pending = false;
            render();
        }
    }

    const actions = {
        check: () => run("check", { manual: true }),
        download: () => run("download"),
        later() {
            storage.write(REMINDER_KEY, { version: update.version, until: now() + REMINDER_MS });
            remindedVersion = update.version;
            confirmInstall = false;
            notify(LATER_TOAST);
            render();
        },
        install() {
            confirmInstall = true;
            render();
        },
        "cancel-install"() {
            confirmInstall = false;
            render();
        },
        "confirm-install"() {
            if (confirmInstall) {
                confirmInstall = false;
                run("install");
            }
        },
    };

    return {
        async start() {
            if (!native || started) {
                return;
            }
            started = true;
            try {
                const unlisten = await listen(STATE_EVENT, (event) => accept(event?.payload));
                if (typeof unlisten === "function") {
                    unsubscribe = unlisten;
                }
                if (destroyed) {
                    unsubscribe?.();
                }
            } catch {
                // Replies still bring the state without the event.
            }
            try {
                accept(await invoke("client_update_status"));
            } catch {
                // The check's reply brings the state.
            }
            await run("check", { manual: false });
        },
        action(name) {
            if (pending || busy() || !Object.hasOwn(actions, name)) {
                return;
            }
            actions[name]();
        },
        snapshot: () => ({ ...update }),
        markup: () => updateSettingsMarkup({ update, native, pending, confirmInstall }),
        hasUpdate: () => ["available", "downloading", "ready"].includes(update.stage)
            || (update.stage === "error" && update.failedAction !== "check"),
        destroy() {
            destroyed = true;
            try {
                unsubscribe?.();
            } catch {
                // The bridge forgets the handlers of a closed page by itself.
            }
            unsubscribe = null;
        },
    };
}
