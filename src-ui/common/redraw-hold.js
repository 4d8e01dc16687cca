// A redraw replaces the elements under the pointer. When it falls between a button's press and its
// release, the two land on different elements and the browser sends no click: the user's click is
// lost. A page therefore passes its redraws through a hold: while the primary button that went down
// inside the page's area is held, a redraw waits, and once the button is up it runs in a task of its
// own, so after the click that the release makes.
//
// A press on a select is not held: its list opens on the press, and the release goes to the list,
// not to the page.
const RELEASES = Object.freeze(["pointerup", "pointercancel", "pointermove"]);
const PRIMARY = 0;
const PRIMARY_HELD = 1;

export function createRedrawHold(area) {
    const view = (area.ownerDocument ?? area).defaultView;
    let waiting = [];
    let pressed = false;
    let timer = null;

    // A new press may come before this task (a double click, a busy page): the redraws then wait for
    // its release, which schedules them again.
    function runWaiting() {
        timer = null;
        if (pressed) {
            return;
        }
        const due = waiting;
        waiting = [];
        for (const { draw, args } of due) {
            draw(...args);
        }
    }

    function listenForRelease(listening) {
        const change = listening ? "addEventListener" : "removeEventListener";
        for (const type of RELEASES) {
            view[change](type, release, true);
        }
        // The window's own blur: the release may then go to another window.
        view[change]("blur", release);
    }

    // A pointer move with the button up also ends the press, should its release have gone elsewhere.
    function release(event) {
        if (!pressed || (event.type === "pointermove" && (event.buttons & PRIMARY_HELD) !== 0)) {
            return;
        }
        pressed = false;
        listenForRelease(false);
        if (waiting.length > 0 && timer === null) {
            timer = view.setTimeout(runWaiting, 0);
        }
    }

    function press(event) {
        if (pressed || event.button !== PRIMARY || event.target?.closest?.("select")) {
            return;
        }
        pressed = true;
        listenForRelease(true);
    }

    area.addEventListener("pointerdown", press, true);

    const isCall = (entry, draw, args) => entry.draw === draw && entry.args.length === args.length
        && entry.args.every((value, index) => value === args[index]);

    return {
        // The redraw as the page calls it: at once, or after the release while a press is held. The
        // same redraw with the same arguments waits once; run at once, it no longer waits.
        hold(draw) {
            return (...args) => {
                if (pressed) {
                    if (!waiting.some((entry) => isCall(entry, draw, args))) {
                        waiting.push({ draw, args });
                    }
                    return;
                }
                waiting = waiting.filter((entry) => !isCall(entry, draw, args));
                draw(...args);
            };
        },
        stop() {
            area.removeEventListener("pointerdown", press, true);
            if (pressed) {
                pressed = false;
                listenForRelease(false);
            }
            view.clearTimeout(timer);
            timer = null;
            waiting = [];
        },
    };
}
