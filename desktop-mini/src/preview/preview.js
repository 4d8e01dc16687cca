// What stands in for the native side when the page is opened in a plain browser.
import {createPreviewCard} from "./card.js";
import {createEventTable} from "./events.js";
import {createPreviewMini} from "./mini.js";
import {createPreviewOffline} from "./offline.js";

export const UNKNOWN_COMMAND = "Browser preview does not implement ";

export function createPreview(
    win,
    {
        fetch = (...args) => win.fetch(...args),
        wait = (ms) => new Promise((resolve) => win.setTimeout(resolve, ms)),
        now = () => Date.now(),
    } = {},
) {
    const events = createEventTable();
    const offline = createPreviewOffline({ win, events, fetch, wait, now });
    const commands = {
        ...createPreviewMini({ win, events }),
        ...offline.commands,
        ...createPreviewCard({ win, events, offline }),
    };
    return {
        // Rejects with a text, as the native side does.
        invoke(name, args) {
            if (!Object.hasOwn(commands, name)) {
                return Promise.reject(UNKNOWN_COMMAND + name);
            }
            return new Promise((resolve) => resolve(commands[name](args)));
        },
        listen: events.listen,
    };
}
