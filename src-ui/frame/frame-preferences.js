// The page's stored choices (theme, motion, whether a panel was ever shown, the site entry of new
// workspaces) and the place each account last worked in on this machine.
import {sanitizeTaskPath} from "../tasks/task-paths.js";
import {readLocal, writeLocal} from "../common/ui.js";

export const PREFERENCES_KEY = "kavrion.desktop.preferences";
const RESUME_KEY_PREFIX = "kavrion.desktop.resume.v2.";
const THEMES = Object.freeze(["dark", "light"]);
const ENTRY_MODES = Object.freeze(["auto", "legacy-top"]);
const DEFAULTS = Object.freeze({ theme: "dark", motion: true, hasEntered: false, workspaceEntry: "auto" });

const SAVE_FAILED = "本次偏好已应用，但暂时无法保存";
const MOTION_SAVE_FAILED = "无法保存动态偏好，本次未修改";

function isPlainObject(value) {
    return value !== null && typeof value === "object" && !Array.isArray(value);
}

// Motion is off only where a boolean false was stored; the pre-paint script reads it the same way.
function isMotionOn(value) {
    return value !== false;
}

/**
 * @typedef {object} PagePreferences
 * @property {"dark"|"light"} theme
 * @property {boolean} motion
 * @property {boolean} hasEntered whether a panel was ever shown on this machine
 * @property {"auto"|"legacy-top"} workspaceEntry the site entry of newly opened workspaces
 */

// The defaults overlaid with what is stored; keys the page does not know are kept for the next save.
/** @returns {PagePreferences} */
export function readPreferences(stored = readLocal(PREFERENCES_KEY, {})) {
    const values = {...DEFAULTS, ...(isPlainObject(stored) ? stored : {}) };
    values.theme = THEMES.includes(values.theme) ? values.theme : DEFAULTS.theme;
    values.workspaceEntry
        = ENTRY_MODES.includes(values.workspaceEntry) ? values.workspaceEntry : DEFAULTS.workspaceEntry;
    values.motion = isMotionOn(values.motion);
    return values;
}

export function isEntryMode(value) {
    return ENTRY_MODES.includes(value);
}

// The record, read once; every change writes it whole. A failed write keeps the change for this run.
export function createPreferences({notify}) {
    const values = readPreferences();
    return {
        values,
        save() {
            if (!writeLocal(PREFERENCES_KEY, values)) {
                notify(SAVE_FAILED);
            }
        },
        // The diagnostics page's motion switch: stored first, applied only once stored.
        setMotionFirst(value) {
            const motion = isMotionOn(value);
            if (!writeLocal(PREFERENCES_KEY, {...values, motion })) {
                throw new Error(MOTION_SAVE_FAILED);
            }
            values.motion = motion;
        },
    };
}

// "account-" and the id for a signed-in account, "guest" otherwise.
export function resumeIdentity(user) {
    const id = Number(user?.id);
    return user && Number.isSafeInteger(id) && id > 0 ? `account-${id}` : "guest";
}

export function readResume(identity) {
    return sanitizeTaskPath(readLocal(RESUME_KEY_PREFIX + identity, null)?.path) ?? "/";
}

export function writeResume(identity, path) {
    const clean = sanitizeTaskPath(path);
    if (clean !== null) {
        writeLocal(RESUME_KEY_PREFIX + identity, { path: clean });
    }
}
