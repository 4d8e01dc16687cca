// A click whose press and release straddle whatever `between` does (a reply, a language change), sent
// as a browser sends it: the press on what `find` returns first, the release on what it returns then,
// and the click only when both landed on the same element. jsdom has no pointer events of its own;
// mouse events carry the pointer events' fields.
const PRIMARY = { button: 0, buttons: 1 };
const RELEASED = { button: 0, buttons: 0 };

function send(element, type, fields) {
    const { MouseEvent } = element.ownerDocument.defaultView;
    element.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, composed: true, ...fields }));
}

const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// Says whether a click was sent, once `settle` (by default the next task) has let the page's tasks
// after the release run.
export async function clickAcross(find, between, settle = nextTask) {
    const pressed = find();
    send(pressed, "pointerdown", PRIMARY);
    send(pressed, "mousedown", PRIMARY);
    await between();
    const released = find();
    send(released, "pointerup", RELEASED);
    send(released, "mouseup", RELEASED);
    const clicked = released === pressed;
    if (clicked) {
        send(released, "click", RELEASED);
    }
    await settle();
    return clicked;
}
