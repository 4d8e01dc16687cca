// The settings view: the shortcut recorder, the opacity slider, busy switches and the autostart hint.
import {bridge} from "./support/fake-bridge.js";
import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, test} from "node:test";
import {act, cleanup, fireEvent, screen} from "@testing-library/react";
import {initialMiniState} from "../src/mini-defaults.js";
import {keyName} from "../src/settings/hotkey.js";
import {deferred} from "./support/fixtures.js";
import {settle} from "./support/mount.js";
import {callsOf, openPanel} from "./support/panel.jsx";

let state;
const saves = () => callsOf("mini_update_settings").map((args) => args.patch);
const statusLine = () => document.querySelector(".settings-status").textContent;
const recorder = () => screen.getByRole("button", { name: "修改展开与收起快捷键" });

async function openSettings() {
    state = { ...initialMiniState(true), panelOpen: true, panelView: "settings" };
    bridge.answer("mini_update_settings", ({patch}) => {
        state = { ...state, settings: { ...state.settings, ...patch } };
        return state;
    });
    openPanel({ state });
    await settle();
}

async function startRecording() {
    fireEvent.click(recorder());
    await settle();
    assert.equal(recorder().textContent, "请按组合键");
}

beforeEach(() => {
    bridge.reset();
    window.localStorage.clear();
});
afterEach(cleanup);

describe("recording a shortcut", () => {
    test("key names come from the key codes", () => {
        const cases = [["KeyA", "A"], ["Digit1", "1"], ["Space", "Space"], ["F5", "F5"], ["ArrowUp", "ArrowUp"], ["Numpad1", "Numpad1"]];
        for (const [code, name] of cases) {
            assert.equal(keyName(code), name, code);
        }
    });

    test("presses that are not a combination save nothing and keep recording", async () => {
        await openSettings();
        await startRecording();
        assert.deepEqual(callsOf("mini_set_shortcut_recording"), [{ recording: true }]);
        const cases = [
            { press: { key: "Alt", code: "AltLeft", altKey: true }, hint: "设置保存在本机，随时可以调整。" },
            { press: { key: "A", code: "KeyA", shiftKey: true }, hint: "请搭配 Alt、Ctrl 或 Win 使用" },
        ];
        for (const {press, hint} of cases) {
            fireEvent.keyDown(recorder(), press);
            await settle();
            assert.equal(statusLine(), hint, press.code);
            assert.equal(recorder().textContent, "请按组合键", press.code);
        }
        assert.deepEqual(saves(), []);
    });

    test("Ctrl+Shift+1 is saved once and recording ends when the 1 is released", async () => {
        await openSettings();
        await startRecording();
        const press = { key: "!", code: "Digit1", ctrlKey: true, shiftKey: true };
        fireEvent.keyDown(recorder(), press);
        fireEvent.keyDown(recorder(), press);
        await settle();
        assert.deepEqual(saves(), [{ hotkey: "Ctrl+Shift+1" }]);
        assert.equal(recorder().textContent, "松开按键以完成");
        fireEvent.keyUp(recorder(), { key: "Shift", code: "ShiftLeft" });
        assert.equal(recorder().textContent, "松开按键以完成");
        fireEvent.keyUp(recorder(), { key: "!", code: "Digit1" });
        await settle();
        assert.equal(recorder().textContent, "Ctrl + Shift + 1");
        assert.deepEqual(callsOf("mini_set_shortcut_recording"), [{ recording: true }, { recording: false }]);
    });

    test("Escape ends recording, shows the saved shortcut and leaves the panel open", async () => {
        await openSettings();
        await startRecording();
        fireEvent.keyDown(recorder(), { key: "Escape", code: "Escape" });
        await settle();
        assert.equal(recorder().textContent, "Alt + Z");
        assert.deepEqual(callsOf("mini_close_panel"), []);
        assert.deepEqual(callsOf("mini_set_shortcut_recording").at(-1), { recording: false });
    });
});

describe("saving settings", () => {
    test("the slider saves its value once, when the pointer is released", async () => {
        await openSettings();
        const slider = screen.getByRole("slider");
        assert.equal(slider.value, "94");
        for (const value of ["80", "65", "50"]) {
            fireEvent.change(slider, { target: { value } });
        }
        screen.getByText("50%");
        assert.deepEqual(saves(), []);
        fireEvent.pointerUp(slider);
        await settle();
        assert.deepEqual(saves(), [{ opacity: 0.5 }]);
    });

    test("a switch clicked twice while its save runs saves once", async () => {
        await openSettings();
        const reply = deferred();
        bridge.answer("mini_update_settings", () => reply.promise);
        const ball = screen.getByRole("switch", { name: "显示悬浮球" });
        fireEvent.click(ball);
        fireEvent.click(ball);
        assert.equal(ball.disabled, true);
        await act(async () => reply.resolve({ ...state, settings: { ...state.settings, ballVisible: false } }));
        await settle();
        assert.deepEqual(saves(), [{ ballVisible: false }]);
        assert.equal(ball.getAttribute("aria-checked"), "false");
        screen.getByText("设置已保存");
    });

    test("an autostart entry that could not be written shows the error and no saved hint", async () => {
        await openSettings();
        bridge.answer("mini_update_settings", () => ({ ...state, autostartError: "无法写入开机启动项" }));
        fireEvent.click(screen.getByRole("switch", { name: "开机启动" }));
        await settle();
        assert.equal(screen.getByRole("alert").textContent, "无法写入开机启动项");
        assert.equal(statusLine(), "设置保存在本机，随时可以调整。");
    });
});
