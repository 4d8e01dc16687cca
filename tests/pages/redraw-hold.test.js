// The hold that keeps a page's redraws from falling between a press and its release: what holds a
// redraw, what ends the press, and that a held redraw runs once, after the release's task.
import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {createRedrawHold} from "../../src-ui/common/redraw-hold.js";

const { document, MouseEvent, FocusEvent } = dom.window;

test("a redraw waits while the primary button that went down in the area is held, and runs once after", async () => {
    const cases = [
        { name: "no press", steps: ["redraw"], runs: [1, 1] },
        { name: "press, two redraws, release", steps: ["press", "redraw", "redraw", "release"], runs: [0, 1] },
        { name: "still pressed", steps: ["press", "redraw", "move held"], runs: [0, 0] },
        { name: "a move with the button up ends the press", steps: ["press", "redraw", "move up"], runs: [0, 1] },
        { name: "the window losing focus ends the press", steps: ["press", "redraw", "window blur"], runs: [0, 1] },
        { name: "a control losing focus does not", steps: ["press", "redraw", "control blur"], runs: [0, 0] },
        { name: "a pointer cancel ends the press", steps: ["press", "redraw", "cancel"], runs: [0, 1] },
        { name: "the other button holds nothing", steps: ["press other", "redraw"], runs: [1, 1] },
        { name: "a press on a select holds nothing", steps: ["press select", "redraw"], runs: [1, 1] },
        { name: "a press outside the area holds nothing", steps: ["press outside", "redraw"], runs: [1, 1] },
        {
            name: "the click's own redraw runs at once and covers the waiting one",
            steps: ["press", "redraw", "release", "redraw"],
            runs: [1, 1],
        },
        { name: "stopped while pressed", steps: ["press", "redraw", "stop", "release"], runs: [0, 0] },
    ];
    for (const { name, steps, runs } of cases) {
        document.body.innerHTML = `<section><button>b</button><select><option>o</option></select></section><p></p>`;
        const area = document.querySelector("section");
        const hold = createRedrawHold(area);
        let count = 0;
        const redraw = hold.hold(() => {
            count += 1;
        });
        const pointer = (target, type, fields) => target.dispatchEvent(
            new MouseEvent(type, { bubbles: true, cancelable: true, button: 0, buttons: 0, ...fields }));
        const actions = {
            "redraw": redraw,
            "press": () => pointer(area.querySelector("button"), "pointerdown", { buttons: 1 }),
            "press other": () => pointer(area.querySelector("button"), "pointerdown", { button: 2, buttons: 2 }),
            "press select": () => pointer(area.querySelector("select"), "pointerdown", { buttons: 1 }),
            "press outside": () => pointer(document.querySelector("p"), "pointerdown", { buttons: 1 }),
            "release": () => pointer(document.querySelector("p"), "pointerup"),
            "cancel": () => pointer(area.querySelector("button"), "pointercancel"),
            "move held": () => pointer(document.body, "pointermove", { buttons: 1 }),
            "move up": () => pointer(document.body, "pointermove"),
            "window blur": () => dom.window.dispatchEvent(new FocusEvent("blur")),
            "control blur": () => area.querySelector("button").dispatchEvent(new FocusEvent("blur")),
            "stop": () => hold.stop(),
        };
        steps.forEach((step) => actions[step]());
        const atOnce = count;
        await new Promise((resolve) => setTimeout(resolve, 0));
        assert.deepEqual([atOnce, count], runs, name);
        hold.stop();
    }
});

test("held redraws run in the order asked, each with its arguments once", async () => {
    document.body.innerHTML = "<section><button>b</button></section>";
    const area = document.querySelector("section");
    const hold = createRedrawHold(area);
    const drawn = [];
    const card = hold.hold((category) => drawn.push(`card ${category}`));
    const page = hold.hold(() => drawn.push("page"));
    area.querySelector("button").dispatchEvent(new MouseEvent("pointerdown", { bubbles: true, buttons: 1 }));
    card("mouse");
    page();
    card("keyboard");
    card("mouse");
    dom.window.dispatchEvent(new MouseEvent("pointerup", { buttons: 0 }));
    assert.deepEqual(drawn, []);
    await new Promise((resolve) => setTimeout(resolve, 0));
    assert.deepEqual(drawn, ["card mouse", "page", "card keyboard"]);
    hold.stop();
});

test("a second press before the held redraw's task keeps it waiting, and neither click is lost", async () => {
    document.body.innerHTML = "<section></section>";
    const area = document.querySelector("section");
    const hold = createRedrawHold(area);
    let draws = 0;
    const redraw = hold.hold(() => {
        draws += 1;
        area.innerHTML = "<button>b</button>";
    });
    redraw();
    let clicks = 0;
    area.addEventListener("click", () => {
        clicks += 1;
    });
    let pressedOn = null;
    const press = () => {
        pressedOn = area.querySelector("button");
        pressedOn.dispatchEvent(new MouseEvent("pointerdown", { bubbles: true, button: 0, buttons: 1 }));
    };
    // As the browser does: the release makes a click only on the element the press went down on.
    const release = () => {
        const under = area.querySelector("button");
        under.dispatchEvent(new MouseEvent("pointerup", { bubbles: true, button: 0, buttons: 0 }));
        if (under === pressedOn) {
            under.dispatchEvent(new MouseEvent("click", { bubbles: true }));
        }
    };
    const timers = () => new Promise((resolve) => setTimeout(resolve, 0));

    press();
    redraw();
    release();
    press();
    await timers();
    assert.equal(draws, 1, "the held redraw waits for the second release");
    release();
    await timers();
    assert.deepEqual({ clicks, draws }, { clicks: 2, draws: 2 });
    hold.stop();
});
