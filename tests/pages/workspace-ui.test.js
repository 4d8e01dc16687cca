import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, test} from "node:test";

import {setLocale} from "../../src-ui/i18n/i18n.js";
import {desktopSettings} from "../../src-ui/frame/workspace-ui.js";

const HOSTILE = `<img src=x onerror="alert(1)">`;
const READY = {
    quickOpenEnabled: true,
    stayInTray: false,
    trayAvailable: true,
    shortcutRegistered: true
};

function render(device, native) {
    const host = dom.window.document.createElement("div");
    host.innerHTML = desktopSettings({ device, theme: "dark" }, native);
    return host;
}

// What a test needs to know of each control: its marker, state and accessible name.
function controls(host) {
    return [...host.querySelectorAll("[data-action]")].map((control) => ({
        action: control.dataset.action,
        disabled: control.disabled,
        checked: control.getAttribute("aria-checked"),
        name: control.getAttribute("aria-label"),
    }));
}

afterEach(() => setLocale("zh-CN", { persist: false }));

test("the section has three rows with their titles and texts", () => {
    const host = render(READY, true);
    const section = host.querySelector("section.settings-section");
    assert.equal(section.querySelector("h2").textContent, "桌面能力");
    const rows = [...section.querySelectorAll(".settings-card > .settings-row")];
    assert.deepEqual(
        rows.map((row) => [row.querySelector("b").textContent, row.querySelector("p").textContent]),
        [
            ["系统快捷唤起", "按 Ctrl + Alt + Space 叫出Kavrion并搜索"],
            ["关闭窗口后留在托盘", "保留当前工作区 从托盘或快捷键快速回来"],
            ["退出Kavrion", "结束后台运行 下次启动恢复工作区入口"],
        ],
    );
    assert.equal(rows[2].querySelector("button.text-button").textContent, "完全退出");
    for (const control of host.querySelectorAll(".switch")) {
        assert.equal(control.getAttribute("role"), "switch");
    }
});

test("the switches follow the desktop status in the client", () => {
    const cases = [
        {
            name: "status known, tray available",
            device: READY,
            expected: [
                { action: "quick-open-toggle", disabled: false, checked: "true", name: "系统快捷唤起" },
                { action: "tray-toggle", disabled: false, checked: "false", name: "关闭窗口后留在托盘" },
                { action: "quit-app", disabled: false, checked: null, name: null },
            ],
        },
        {
            name: "no status yet",
            device: null,
            expected: [
                { action: "quick-open-toggle", disabled: true, checked: "false", name: "系统快捷唤起" },
                { action: "tray-toggle", disabled: true, checked: "false", name: "关闭窗口后留在托盘" },
                { action: "quit-app", disabled: false, checked: null, name: null },
            ],
        },
        {
            name: "tray not available",
            device: {...READY, stayInTray: true, trayAvailable: false },
            expected: [
                { action: "quick-open-toggle", disabled: false, checked: "true", name: "系统快捷唤起" },
                { action: "tray-toggle", disabled: true, checked: "true", name: "关闭窗口后留在托盘" },
                { action: "quit-app", disabled: false, checked: null, name: null },
            ],
        },
    ];
    for (const c of cases) {
        const host = render(c.device, true);
        assert.deepEqual(controls(host), c.expected, c.name);
        assert.equal(host.querySelector(".quiet-box"), null, c.name);
    }
});

test("outside the client every control is disabled and a note says why", () => {
    const host = render({...READY, shortcutError: "快捷键被占用", trayError: "托盘不可用" }, false);
    assert.deepEqual(
        controls(host).map((control) => control.disabled),
        [true, true, true],
    );
    assert.equal(host.querySelectorAll(".settings-warning").length, 0);
    assert.equal(host.querySelector("section > .quiet-box").textContent, "系统快捷键和托盘在 Windows 安装版中可用");
});

test("the native warnings are shown as sent, escaped and untranslated", () => {
    setLocale("en", { persist: false });
    const shortcutError = `${HOSTILE}系统快捷唤起`;
    const host = render({...READY, shortcutError, trayError: "关闭窗口后留在托盘" }, true);
    const warnings = [...host.querySelectorAll(".settings-row .settings-warning")];
    assert.deepEqual(
        warnings.map((warning) => warning.textContent),
        [shortcutError, "关闭窗口后留在托盘"],
    );
    assert.equal(host.querySelector("img"), null);
    assert.equal(host.querySelectorAll(".settings-row")[0].querySelector("b").textContent, "Quick-open shortcut");
});

test("literal texts and accessible names follow the language", () => {
    setLocale("ko", { persist: false });
    const host = render(READY, false);
    assert.equal(host.querySelector("h2").textContent, "데스크톱 기능");
    assert.deepEqual(
        controls(host).map((control) => control.name),
        ["빠른 실행 단축키", "창을 닫으면 트레이에 유지", null],
    );
    assert.equal(host.querySelectorAll(".settings-row p")[0].textContent, "Ctrl + Alt + Space로 KAVRION 검색 열기");
    assert.equal(host.querySelector(".text-button").textContent, "완전히 종료");
    assert.equal(host.querySelector(".quiet-box").textContent,
        "시스템 단축키와 트레이는 Windows 설치 버전에서 사용할 수 있습니다");
});
