// The page with the client's bridge: surface choice, the assistant state and the subscription rules.
import {bridge} from "./support/fake-bridge.js";
import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, test} from "node:test";
import {act, cleanup, render, screen} from "@testing-library/react";
import {FALLBACK_ERROR, useMiniState} from "../src/mini-state.js";
import {mountFor, settle} from "./support/mount.js";

const STATE = {
    settings: { ballVisible: true, snapToEdge: false, opacity: 0.7, ballSize: "large", hotkey: "Alt+Q", autostart: true },
    hotkeyError: null,
    autostartError: null,
    panelOpen: false,
    panelView: "home",
};
const withPanel = (panelOpen, panelView = "home") => ({ ...STATE, panelOpen, panelView });

// Renders the hook in a probe that exposes its latest result.
function renderMiniState() {
    const latest = {};
    function Probe() {
        Object.assign(latest, useMiniState());
        return null;
    }
    const view = render(<Probe />);
    return { latest, unmount: view.unmount };
}

beforeEach(() => {
    bridge.reset();
    bridge.answer("mini_get_state", () => STATE);
});
afterEach(cleanup);

describe("surface choice", () => {
    const cases = [
        { search: "?window=ball", surface: "ball" },
        { search: "?window=card", surface: "card" },
        { search: "?window=panel", surface: "panel" },
        { search: "?window=Ball", surface: "panel" },
        { search: "?window=ball%20", surface: "panel" },
        { search: "", surface: "panel" },
    ];
    for (const {search, surface} of cases) {
        test(`"${search}" renders the ${surface}`, async () => {
            const {host, unmount} = mountFor(search);
            await settle();
            assert.equal(document.documentElement.dataset.surface, surface);
            assert.equal(document.documentElement.dataset.native, "true");
            assert.equal(host.querySelector(".ball") !== null, surface === "ball");
            // The closed panel is an empty stage.
            assert.equal(host.querySelector(".panel-stage") !== null, surface === "panel");
            assert.equal(host.querySelector(".card-stage") !== null, surface === "card");
            // The ball and the panel ask for the state (the native side's ready signal); the card does not.
            assert.equal(bridge.commandNames().includes("mini_get_state"), surface !== "card");
            unmount();
        });
    }
});

describe("useMiniState", () => {
    test("starts from the defaults, then takes the reply and every mini:state payload", async () => {
        const {latest} = renderMiniState();
        assert.equal(latest.state.settings.opacity, 0.94);
        assert.equal(latest.state.panelOpen, false);
        await settle();
        assert.deepEqual(latest.state, STATE);
        act(() => bridge.emit("mini:state", withPanel(true, "settings")));
        assert.deepEqual(latest.state, withPanel(true, "settings"));
    });

    test("an action's reply replaces the state only when it is a state, before any event arrives", async () => {
        const {latest} = renderMiniState();
        await settle();
        const replies = [
            { name: "mini_open_panel", reply: withPanel(true, "settings"), expected: withPanel(true, "settings") },
            { name: "mini_start_drag", reply: null, expected: withPanel(true, "settings") },
            { name: "mini_card_state", reply: { open: true, lineupId: 3 }, expected: withPanel(true, "settings") },
            { name: "mini_close_panel", reply: withPanel(false), expected: withPanel(false) },
        ];
        for (const {name, reply, expected} of replies) {
            bridge.answer(name, () => reply);
            let resolved;
            await act(async () => {
                resolved = await latest.action(name, {});
            });
            assert.equal(resolved, true, name);
            assert.deepEqual(latest.state, expected, name);
        }
    });

    test("a rejected action resolves false and shows its text, cut to 220 characters", async () => {
        const {latest} = renderMiniState();
        await settle();
        const long = "错".repeat(300);
        const rejections = [
            { rejection: long, shown: "错".repeat(220) },
            { rejection: new Error("窗口暂时不可用"), shown: "窗口暂时不可用" },
            { rejection: "", shown: FALLBACK_ERROR },
            { rejection: { code: 7 }, shown: FALLBACK_ERROR },
            { rejection: undefined, shown: FALLBACK_ERROR },
        ];
        for (const {rejection, shown} of rejections) {
            bridge.answer("mini_toggle_panel", () => Promise.reject(rejection));
            let resolved;
            await act(async () => {
                resolved = await latest.action("mini_toggle_panel");
            });
            assert.equal(resolved, false);
            assert.equal(latest.error, shown);
            assert.deepEqual(latest.state, STATE, "a failure keeps the state");
        }
        bridge.answer("mini_toggle_panel", () => withPanel(true));
        await act(async () => {
            await latest.action("mini_toggle_panel");
        });
        assert.equal(latest.error, "", "the next action clears the text");
    });

    test("a failed state request shows its text and keeps the defaults", async () => {
        bridge.answer("mini_get_state", () => Promise.reject("此操作仅供本地助手使用"));
        const {latest} = renderMiniState();
        await settle();
        assert.equal(latest.error, "此操作仅供本地助手使用");
        assert.equal(latest.state.settings.opacity, 0.94);
        act(() => latest.clearError());
        assert.equal(latest.error, "");
    });

    test("a subscription that resolves after unmounting is ended at once and delivers nothing", async () => {
        const release = bridge.holdSubscriptions();
        const {latest, unmount} = renderMiniState();
        await settle();
        const before = structuredClone(latest.state);
        unmount();
        release();
        await settle();
        assert.deepEqual(bridge.ended, ["mini:state"]);
        assert.equal(bridge.subscriberCount("mini:state"), 0);
        bridge.emit("mini:state", withPanel(true));
        assert.deepEqual(latest.state, before);
    });

    test("unmounting ends a live subscription", async () => {
        const {unmount} = renderMiniState();
        await settle();
        assert.equal(bridge.subscriberCount("mini:state"), 1);
        unmount();
        assert.equal(bridge.subscriberCount("mini:state"), 0);
    });
});

test("the panel shows the last failure in a banner", async () => {
    bridge.answer("mini_get_state", () => Promise.reject("无法识别助手窗口来源"));
    const {unmount} = mountFor("?window=panel");
    await settle();
    act(() => bridge.emit("mini:state", withPanel(true)));
    assert.equal(screen.getByRole("alert").textContent, "无法识别助手窗口来源");
    act(() => screen.getByRole("button", { name: "关闭错误提示" }).click());
    assert.equal(screen.queryByRole("alert"), null);
    unmount();
});
