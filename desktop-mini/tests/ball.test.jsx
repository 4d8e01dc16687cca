// The ball with the client's bridge: what each pointer gesture asks of the native side.
import {bridge} from "./support/fake-bridge.js";
import assert from "node:assert/strict";
import {afterEach, beforeEach, test} from "node:test";
import {cleanup, fireEvent, render, screen} from "@testing-library/react";
import {MiniApp} from "../src/MiniApp.jsx";
import {settle} from "./support/mount.js";

const SETTINGS = { ballVisible: false, snapToEdge: true, opacity: 0.6, ballSize: "large", hotkey: "Alt+Z", autostart: false };
const STATE = { settings: SETTINGS, hotkeyError: null, autostartError: null, panelOpen: false, panelView: "home" };
const PRIMARY_HELD = 1;
const MIDDLE_HELD = 4;

// The pointers the ball captured; jsdom has no pointer capture of its own.
let captured = [];

async function renderBall() {
    render(<MiniApp surface="ball" />);
    await settle();
    bridge.calls.length = 0;
    const ball = screen.getByRole("button");
    ball.setPointerCapture = (pointerId) => captured.push(pointerId);
    return ball;
}

// One gesture on the ball, in screen coordinates; the page coordinates move with the window during
// a real drag, so they are kept at one place here.
async function gesture(ball, steps) {
    for (const [type, init] of steps) {
        fireEvent[type](ball, { clientX: 20, clientY: 20, ...init });
    }
    await settle();
    return bridge.commandNames();
}

beforeEach(() => {
    captured = [];
    bridge.reset();
    bridge.answer("mini_get_state", () => STATE);
});
afterEach(cleanup);

test("the ball shows the size class, the opacity and its names, hidden or not", async () => {
    const ball = await renderBall();
    assert.equal(ball.className, "ball ball-large");
    assert.equal(ball.style.getPropertyValue("--ball-opacity"), "0.6");
    assert.equal(ball.title, "Kavrion · 点位速查");
    assert.equal(ball.getAttribute("aria-label"), "Kavrion · 点位速查，点击展开，拖动调整位置");
    assert.ok(ball.querySelector("svg.brand-mark"));
    assert.equal(document.querySelector(".ball-caption"), null, "the caption is the preview's");
});

test("pointer gestures", async (t) => {
    const press = (x, y, button = 0, buttons = PRIMARY_HELD) => ["pointerDown", { screenX: x, screenY: y, button, buttons }];
    const move = (x, y, buttons = PRIMARY_HELD) => ["pointerMove", { screenX: x, screenY: y, buttons }];
    const release = (x, y, button = 0) => ["pointerUp", { screenX: x, screenY: y, button, buttons: 0 }];
    const click = ["click", { button: 0 }];
    const cases = [
        { name: "a click toggles the panel", steps: [press(500, 300), release(500, 300), click], commands: ["mini_toggle_panel"] },
        {
            name: "a 4-pixel move still toggles",
            steps: [press(500, 300), move(504, 300), release(504, 300), click],
            commands: ["mini_toggle_panel"],
        },
        {
            name: "a 5-pixel move drags and never toggles",
            steps: [press(500, 300), move(503, 304), move(540, 330), release(540, 330), click],
            commands: ["mini_start_drag"],
        },
        {
            name: "small moves add up from the press point",
            steps: [press(500, 300), move(502, 300), move(504, 300), move(505, 300), release(505, 300), click],
            commands: ["mini_start_drag"],
        },
        {
            name: "a move without the primary button held does not drag",
            steps: [press(500, 300), move(520, 300, 0)],
            commands: [],
        },
        {
            name: "the middle button neither drags nor toggles",
            steps: [press(500, 300, 1, MIDDLE_HELD), move(530, 300, MIDDLE_HELD), release(530, 300, 1)],
            commands: [],
        },
        {
            name: "a cancelled press forgets its point",
            steps: [press(500, 300), ["pointerCancel", {}], move(530, 300)],
            commands: [],
        },
        {
            name: "a right click opens the menu and never toggles",
            steps: [press(500, 300, 2, 2), ["contextMenu", { button: 2 }], release(500, 300, 2)],
            commands: ["mini_show_menu"],
        },
        {
            name: "the click after a drag is spent; the next click toggles",
            steps: [press(500, 300), move(510, 300), click, press(510, 300), release(510, 300), click],
            commands: ["mini_start_drag", "mini_toggle_panel"],
        },
    ];
    for (const {name, steps, commands} of cases) {
        await t.test(name, async () => {
            const ball = await renderBall();
            assert.deepEqual(await gesture(ball, steps), commands);
            cleanup();
        });
    }
});

// A busy machine hands the page only the latest of the moves made meanwhile, which may lie outside
// the ball: the press holds the pointer, so that the move still reaches the ball.
test("a primary press captures the pointer, another button's does not", async () => {
    const ball = await renderBall();
    fireEvent.pointerDown(ball, { pointerId: 7, button: 0, buttons: PRIMARY_HELD });
    fireEvent.pointerDown(ball, { pointerId: 8, button: 2, buttons: 2 });
    assert.deepEqual(captured, [7]);
});

test("the right click suppresses the browser's own menu", async () => {
    const ball = await renderBall();
    const shown = fireEvent.contextMenu(ball);
    assert.equal(shown, false);
});

test("a failed command leaves the ball as it is", async () => {
    const ball = await renderBall();
    bridge.answer("mini_toggle_panel", () => Promise.reject("窗口暂时不可用"));
    fireEvent.click(ball);
    await settle();
    assert.equal(document.querySelector("[role=alert]"), null);
    assert.equal(screen.getByRole("button").className, "ball ball-large");
});
