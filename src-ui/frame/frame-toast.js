// The toast: one message at a time, translated, mirrored into the page bar's status line, and cleared
// by one shared timer that every new message restarts.
import {t} from "../i18n/i18n.js";

const TOAST_MS = 4500;

export function createToast(document) {
    let timer = null;

    function hide() {
        document.getElementById("toast")?.classList.remove("visible");
        const inline = document.getElementById("shell-message");
        if (inline) {
            inline.textContent = "";
        }
    }

    return function notify(message, params) {
        const text = t(message, params);
        const toast = document.getElementById("toast");
        if (toast) {
            toast.textContent = text;
            toast.classList.add("visible");
        }
        const inline = document.getElementById("shell-message");
        if (inline) {
            inline.textContent = text;
            inline.title = text;
        }
        clearTimeout(timer);
        timer = setTimeout(hide, TOAST_MS);
    };
}
