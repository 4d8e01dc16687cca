// The optional page modules in the main page: this build packs each one the frame names, and each
// offers the factory the frame asks for. A module a build does not pack shows the "not included"
// notice, while a packed one that does not parse, fails to arrive or lacks its factory is logged with
// its name and shows the failure notice; for these the build's list of packed scripts is replaced by a
// fixture naming every optional module but the pointer skins.
import "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";
import {ACCOUNT, openFrame, useBrowser} from "./support/frame-harness.js";
import {loadPageModules} from "../../src-ui/frame/page-modules.js";

const holder = useBrowser();

const STUBS = Object.freeze({
    "/frame/packed-scripts.js": "page-modules/packed-scripts.js",
    "/diagnostics/device-diagnostics.js": "page-modules/syntax-error.js",
    "/equipment/my-equipment.js": "page-modules/without-factory.js",
    "/sensitivity/sensitivity-converter.js": null,
    "/update/client-update.js": "page-modules/syntax-error.js",
});

const ABSENT = ["尚未包含在此版本中", "这个功能还没有包含在当前版本的客户端中"];
const FAILED = ["页面加载失败", "这个功能未能加载，请重新安装客户端"];

// Each panel's module, the notice its panel shows and the start of the one error logged about it.
const PANELS = [
    {
        name: "does not parse",
        panel: "diagnostics",
        path: "diagnostics/device-diagnostics.js",
        notice: FAILED,
        logged: "page module diagnostics/device-diagnostics.js failed to load"
    },
    {
        name: "offers no factory",
        panel: "equipment",
        path: "equipment/my-equipment.js",
        notice: FAILED,
        logged: "page module equipment/my-equipment.js does not offer createMyEquipment"
    },
    {
        name: "packed but not served",
        panel: "sensitivity",
        path: "sensitivity/sensitivity-converter.js",
        notice: FAILED,
        logged: "page module sensitivity/sensitivity-converter.js failed to load"
    },
    { name: "not packed", panel: "cursors", path: "cursors/cursor-skins.js", notice: ABSENT, logged: null },
    {
        name: "update section",
        panel: null,
        path: "update/client-update.js",
        notice: null,
        logged: "page module update/client-update.js failed to load"
    },
];

test("this build packs every page module the frame names and each offers its factory", async () => {
    const { factories, failed } = await loadPageModules();
    assert.deepEqual(failed, []);
    for (const [key, factory] of Object.entries(factories)) {
        assert.equal(typeof factory, "function", key);
    }
});

// Keeps what the page logs as an error from its first script on.
function recordErrors() {
    window.loggedErrors = [];
    const original = console.error;
    console.error = (...args) => {
        window.loggedErrors.push(args.map(String).join(" "));
        original(...args);
    };
}

test("an absent page module shows the notice of a missing part, a broken one the failure notice", async () => {
    const frame = await openFrame(
        holder.browser, { bridge: { api: { "/api/account": { user: ACCOUNT } } }, stubs: STUBS, before: recordErrors });
    const { page } = frame;
    try {
        await page.waitForFunction(() => document.querySelector("#panel-home .task-workbench") !== null);
        const logged = await page.evaluate(() => window.loggedErrors);
        for (const { name, panel, path, notice, logged: line } of PANELS) {
            const naming = logged.filter((text) => text.includes(path));
            assert.equal(naming.length, line ? 1 : 0, `${name}: ${logged.join("\n")}`);
            assert.ok(!line || naming[0].startsWith(line), `${name}: ${naming[0]}`);
            if (panel) {
                await page.click(`.desktop-sidebar [data-panel="${panel}"]`);
                const shown = await page.waitForSelector(`#panel-${panel} .panel-unavailable`);
                const texts =
                    [await shown.$eval("h2", (h) => h.textContent), await shown.$eval("p", (p) => p.textContent)];
                assert.deepEqual(texts, notice, name);
            }
        }
        await page.click('.desktop-sidebar-bottom [data-panel="settings"]');
        const settings = await page.waitForSelector("#panel-settings .desktop-settings");
        assert.ok((await settings.textContent()).includes(FAILED[1]), "the update section says its module failed");
        assert.deepEqual(frame.errors, []);
    } finally {
        await frame.close();
    }
});
