// The Caps Lock hint under the focused password field. The last Caps Lock state that any key or mouse
// event reported decides. The hint opens and closes in place, without a render, and never closes while
// a mouse button is held, so that a click that started on something below it lands where it began.
import {capsHintContent} from "./auth-view.js";

const PASSWORD_FIELDS = Object.freeze(["password", "confirm"]);
const STATE_EVENTS = Object.freeze(["keydown", "keyup", "mousedown", "mouseup", "mousemove"]);

export function createCapsWatch(root, {onChange}) {
    const document = window.document;
    let capsOn = false;
    let buttonHeld = false;
    let openField = null;

    function focusedField() {
        const element = document.activeElement;
        return element && root.contains(element) && PASSWORD_FIELDS.includes(element.name) ? element.name : null;
    }

    function setOpen(name, open) {
        const hint = root.querySelector(`.auth-card #auth-${name}-caps`);
        const input = root.querySelector(`.auth-card input[name="${name}"]`);
        if (!hint || !input) {
            return;
        }
        hint.parentElement.toggleAttribute("data-open", open);
        // Filled afresh on opening, so that the live region reads it out.
        hint.innerHTML = open ? capsHintContent() : "";
        const described
            = (input.getAttribute("aria-describedby") ?? "").split(" ").filter((id) => id && id !== hint.id);
        if (open) {
            described.push(hint.id);
        }
        if (described.length > 0) {
            input.setAttribute("aria-describedby", described.join(" "));
        } else {
            input.removeAttribute("aria-describedby");
        }
    }

    function apply() {
        const wanted = capsOn ? focusedField() : null;
        if (wanted === openField || (buttonHeld && openField !== null)) {
            return;
        }
        if (openField) {
            setOpen(openField, false);
        }
        if (wanted) {
            setOpen(wanted, true);
        }
        openField = wanted;
        onChange(openField);
    }

    function onStateEvent(event) {
        if (typeof event.getModifierState === "function") {
            capsOn = event.getModifierState("CapsLock");
        }
        if (event.type === "mousedown") {
            buttonHeld = true;
        } else if (event.type === "mouseup") {
            buttonHeld = false;
        }
        apply();
    }

    // Focus has settled only after focusout, so the check waits for the next turn.
    function onFocusChange() {
        setTimeout(apply, 0);
    }

    for (const type of STATE_EVENTS) {
        document.addEventListener(type, onStateEvent, true);
    }
    document.addEventListener("focusin", onFocusChange);
    document.addEventListener("focusout", onFocusChange);

    return {
        // A render has drawn the hint as the controller last knew it.
        rendered(field) {
            openField = field;
        },
        destroy() {
            for (const type of STATE_EVENTS) {
                document.removeEventListener(type, onStateEvent, true);
            }
            document.removeEventListener("focusin", onFocusChange);
            document.removeEventListener("focusout", onFocusChange);
        },
    };
}
