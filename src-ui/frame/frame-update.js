// The update section of the settings view and the badge on the sidebar's settings button, both
// redrawn from the update module whenever it reports a change, and never between a press and its
// release.
import {createRedrawHold} from "../common/redraw-hold.js";
import {t} from "../i18n/i18n.js";

const BADGE_TEXT = "有新版本可用";

function escapedValue(window, value) {
    return window.CSS?.escape ? window.CSS.escape(value) : value.replace(/["\\]/g, "\\$&");
}

export function createUpdateView(frame) {
    const { document, window } = frame;

    // Replaces the section, keeping its focused button and its open release notes.
    function redrawSection(updater) {
        const section = document.querySelector("[data-client-update-section]");
        if (!section) {
            return;
        }
        const focused = section.contains(document.activeElement)
            ? document.activeElement.closest("[data-client-update]")?.dataset.clientUpdate
            : undefined;
        const notesOpen = section.querySelector("details")?.open === true;
        const template = document.createElement("template");
        template.innerHTML = updater.markup();
        const fresh = template.content.firstElementChild;
        if (!fresh) {
            return;
        }
        section.replaceWith(fresh);
        const details = fresh.querySelector("details");
        if (notesOpen && details) {
            details.open = true;
        }
        if (focused !== undefined) {
            fresh.querySelector(`[data-client-update="${escapedValue(window, focused)}"]`)?.focus({
                preventScroll: true
            });
        }
    }

    function redrawBadge(updater) {
        let badge = document.querySelector(".client-update-badge");
        if (!badge && !updater.hasUpdate()) {
            return;
        }
        if (!badge) {
            badge = document.createElement("span");
            badge.className = "client-update-badge";
            document.querySelector('.desktop-sidebar-bottom [data-panel="settings"]').append(badge);
        }
        badge.hidden = !updater.hasUpdate();
        badge.title = t(BADGE_TEXT);
        badge.setAttribute("aria-label", t(BADGE_TEXT));
    }

    return createRedrawHold(document).hold(() => {
        if (frame.updater) {
            redrawSection(frame.updater);
            redrawBadge(frame.updater);
        }
    });
}
