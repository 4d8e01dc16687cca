// The main page's frame in chromium against a scripted bridge: the start-up handshake, the account
// gate and the restored login, account switches, the loss of the login, the theme queue and the
// search dialog. A stand-in for the workspace views' module shows the order of their commands; one
// test runs the real module in a panel, another the real update section in the settings.
import assert from "node:assert/strict";
import {test} from "node:test";
import {CLIENT_VERSION, PRIMARY_ORIGIN} from "../../src-ui/deployment.js";
import {
    ACCOUNT,
    calls,
    openFrame,
    OTHER_ACCOUNT,
    screen,
    useBrowser,
    WORKSPACE_STUB,
    windowReady
} from "./support/frame-harness.js";

const holder = useBrowser();
const PREFERENCES = "kavrion.desktop.preferences";
const resumeOf = (account) => `kavrion.desktop.resume.v2.account-${account.id}`;

async function withFrame(options, body) {
    const frame = await openFrame(holder.browser, options);
    try {
        await body(frame.page);
        assert.deepEqual(frame.errors, []);
    } finally {
        await frame.close();
    }
}

function gateNotice(page) {
    return page.evaluate(() => document.querySelector("#auth-host .auth-notice")?.textContent.trim() ?? "");
}

async function signedInOnHome(page) {
    await page.waitForFunction(() => document.querySelector("#panel-home .task-workbench") !== null);
}

test("the window is reported ready once, after the handshake, even when fonts never settle", async () => {
    await withFrame({ bridge: { hold: ["window_action"] } }, async (page) => {
        await page.waitForFunction(() => window.fakeBridge.holding("window_action") === 1);
        assert.equal(await page.evaluate(() => document.documentElement.hasAttribute("data-window-ready")), false);
        await page.evaluate(() => window.fakeBridge.release("window_action"));
        await windowReady(page);
        assert.deepEqual((await calls(page, "window_action")).map((call) => call.args), [{ action: "ready" }]);
    });
});

test("fonts and a scene image that never settle hold the report back no longer than their time limit", async () => {
    const stalled = () => {
        Object.defineProperty(FontFaceSet.prototype, "ready", { get: () => new Promise(() => {}) });
        HTMLImageElement.prototype.decode = () => new Promise(() => {});
    };
    const frame = await openFrame(holder.browser, { bridge: {}, before: stalled });
    try {
        await windowReady(frame.page);
        assert.equal((await calls(frame.page, "window_action")).length, 1);
    } finally {
        await frame.close();
    }
});

test("no account gives the gate; a notice only after a panel was ever shown here", async () => {
    for (const [storage, notice] of [
             [{}, ""], [{ [PREFERENCES]: { hasEntered: true } }, "登录状态已失效，请重新登录"]]) {
        await withFrame({ bridge: {}, storage }, async (page) => {
            await page.waitForFunction(() => document.querySelector('#auth-host .auth-gate[data-mode="login"]'));
            assert.equal(await screen(page), "auth");
            assert.equal(await page.isHidden(".desktop-layout"), true);
            assert.equal(await gateNotice(page), notice);
        });
    }
});

test("a valid account opens home, or the place it last worked in", async () => {
    await withFrame({ bridge: { api: { "/api/account": { user: ACCOUNT } } } }, async (page) => {
        await signedInOnHome(page);
        assert.equal(await screen(page), "workspace");
        assert.equal(await page.textContent(".account-name"), ACCOUNT.nickname);
    });
    const storage
        = { [resumeOf(ACCOUNT)]: { path: "/maps?mapId=ascent" }, [resumeOf(OTHER_ACCOUNT)]: { path: "/tactics" } };
    await withFrame(
        { bridge: { api: { "/api/account": { user: ACCOUNT } } }, storage, stubs: WORKSPACE_STUB }, async (page) => {
            await page.waitForFunction(() => window.fakeBridge.named("open_workspace").length === 1);
            assert.deepEqual(
                (await calls(page, "open_workspace"))[0].args, { id: "full-maps", path: "/maps?mapId=ascent" });
            assert.equal(await page.textContent("#panel-title"), "点位库");
            assert.equal(await page.getAttribute('.desktop-sidebar [data-panel="maps"]', "aria-current"), "page");
        });
});

test("each workspace panel gets its controller, whose view follows a link to another workspace", async () => {
    const storage = { [resumeOf(ACCOUNT)]: { path: "/maps?mapId=ascent" } };
    await withFrame({ bridge: { api: { "/api/account": { user: ACCOUNT } } }, storage }, async (page) => {
        await page.waitForFunction(() => window.fakeBridge.named("get_embedded_location").length > 0);
        const [open] = await calls(page, "open_workspace");
        const bounds = { x: 184, y: 104, width: 1256, height: 836 };
        const theme = await page.getAttribute("html", "data-theme");
        assert.deepEqual(open.args, { id: "full-maps", path: "/maps?mapId=ascent", bounds, theme, entryMode: "auto" });
        assert.equal(await page.locator("#panel-full-maps .full-workspace-viewport").count(), 1);
        assert.equal(await page.locator(".panel-unavailable").count(), 0);

        const url = `${PRIMARY_ORIGIN}/tactics?strategy=3`;
        await page.evaluate((link) => window.fakeBridge.emit("workspace-open-request",
                                { generation: 1, id: "full-maps", popup: false, targetId: "full-tactics", url: link }),
            url);
        await page.waitForFunction(() => window.fakeBridge.named("open_workspace").length === 2);
        const order = await page.evaluate(
            () => window.fakeBridge.calls.map((call) => `${call.command} ${call.args.id ?? ""}`.trim()));
        const hidden = order.lastIndexOf("hide_workspace full-maps");
        assert.ok(hidden >= 0 && hidden < order.indexOf("open_workspace full-tactics"), order.join("\n"));
        assert.equal((await calls(page, "open_workspace"))[1].args.path, "/tactics?strategy=3");
        assert.equal(await page.getAttribute('.desktop-sidebar [data-panel="tactics"]', "aria-current"), "page");
        assert.equal(await page.locator(".panel-unavailable").count(), 0);
    });
});

test("signing in as another account closes every view of the first before any of its own opens", async () => {
    const storage = { [resumeOf(ACCOUNT)]: { path: "/maps" }, [resumeOf(OTHER_ACCOUNT)]: { path: "/tactics" } };
    const bridge = { api: { "/api/account": { user: ACCOUNT }, "/api/auth/login": {} }, hold: ["close_workspace"] };
    await withFrame({ bridge, storage, stubs: WORKSPACE_STUB }, async (page) => {
        await page.waitForFunction(() => window.fakeBridge.named("open_workspace").length === 1);
        await page.evaluate((user) => window.fakeBridge.setApi("/api/account", { user }), OTHER_ACCOUNT);
        await page.click('[data-shell="account"]');
        await page.click('[data-shell="logout"]');
        await page.waitForFunction(() => document.querySelector('#auth-host input[name="email"]'));
        await page.fill('#auth-host input[name="email"]', OTHER_ACCOUNT.email);
        await page.fill('#auth-host input[name="password"]', "correct horse battery");
        await page.click('#auth-host button[type="submit"]');
        // The tactics panel is chosen; a view that did not wait would be asked to open within this turn.
        await page.waitForSelector('.desktop-sidebar [data-panel="tactics"][aria-current="page"]');
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve)));
        assert.equal(await page.evaluate(() => window.fakeBridge.holding("close_workspace")), 1);
        assert.deepEqual((await calls(page, "open_workspace")).map((call) => call.args.id), ["full-maps"]);
        await page.evaluate(() => window.fakeBridge.release("close_workspace"));
        await page.waitForFunction(() => window.fakeBridge.named("open_workspace").length === 2);
        const order
            = await page.evaluate(() => window.fakeBridge.calls.map((call) => `${call.command} ${call.args.id ?? ""}`));
        assert.ok(order.indexOf("close_workspace full-maps") < order.indexOf("open_workspace full-tactics"),
            order.join("\n"));
        assert.equal(await page.textContent(".account-name"), OTHER_ACCOUNT.nickname);
    });
});

test("a lineup location becomes a recent item once the catalogue holds that lineup", async () => {
    const lineup = { id: 101, mapId: "ascent", agentId: "omen", abilityId: "omen-ability2", title: "A 大烟雾" };
    const storage = { [resumeOf(ACCOUNT)]: { path: "/maps?lineup=101" } };
    const bridge = { api: { "/api/account": { user: ACCOUNT } }, holdApi: ["/api/lineups/catalog"] };
    await withFrame({ bridge, storage, stubs: WORKSPACE_STUB }, async (page) => {
        await page.waitForFunction(() => window.fakeBridge.named("open_workspace").length === 1);
        const recents
            = () => page.evaluate(() => JSON.parse(localStorage.getItem("kavrion.desktop.recents.v1.user-7")));
        assert.equal(await recents(), null);
        await page.evaluate((lineups) => window.fakeBridge.release("/api/lineups/catalog", {
            ok: true,
            status: 200,
            data: { lineups },
        }),
            [lineup]);
        await page.waitForFunction(() => localStorage.getItem("kavrion.desktop.recents.v1.user-7") !== null);
        assert.deepEqual((await recents()).map((item) => [item.key, item.title]), [["lineup:101", "A 大烟雾"]]);
    });
});

test("losing the login shows the gate once; an unsaved login is reported either way", async () => {
    await withFrame({ bridge: { api: { "/api/account": { user: ACCOUNT } } } }, async (page) => {
        await signedInOnHome(page);
        await page.evaluate(
            () => window.fakeBridge.emit("native-session-changed", { authenticated: true, persistent: true }));
        assert.equal(await screen(page), "workspace");
        await page.evaluate(
            () => window.fakeBridge.emit("native-session-changed", { authenticated: false, persistent: true }));
        assert.equal(await screen(page), "auth");
        await page.fill('#auth-host input[name="email"]', "typed@kavrion.example");
        await page.evaluate(
            () => window.fakeBridge.emit("native-session-changed", { authenticated: false, persistent: false }));
        assert.equal(await page.inputValue('#auth-host input[name="email"]'), "typed@kavrion.example");
        assert.equal(await page.textContent("#toast"), "登录状态未能安全保存，请检查本机存储后重试");
    });
});

test("three quick theme switches send at most two calls, the last with the final theme", async () => {
    await withFrame({ bridge: { api: { "/api/account": { user: ACCOUNT } }, hold: ["set_theme"] } }, async (page) => {
        await signedInOnHome(page);
        for (let i = 0; i < 3; i += 1) {
            await page.click('[data-shell="theme"]');
        }
        assert.equal(await page.getAttribute("html", "data-theme"), "light");
        await page.evaluate(() => window.fakeBridge.release("set_theme"));
        await page.waitForFunction(() => window.fakeBridge.holding("set_theme") === 1);
        await page.evaluate(() => window.fakeBridge.release("set_theme"));
        const sent = (await calls(page, "set_theme")).map((call) => call.args.theme);
        assert.deepEqual(sent, ["light", "light"]);
    });
});

test("settings: language calls one at a time with the newest locale, desktop switches, sign-out after the gate",
    async () => {
        const device = { quickOpenEnabled: true, stayInTray: false, shortcutRegistered: true, trayAvailable: true };
        const bridge = {
            api: { "/api/account": { user: ACCOUNT }, "/api/auth/logout": {} },
            commands: {
                get_desktop_preferences: { value: device },
                set_desktop_preferences: { value: {...device, stayInTray: true } },
            },
            hold: ["set_language"],
        };
        await withFrame({ bridge }, async (page) => {
            await signedInOnHome(page);
            await page.click('.desktop-sidebar [data-panel="settings"]');
            for (const locale of ["en", "ja", "ko"]) {
                await page.selectOption(".desktop-titlebar select[data-language]", locale);
            }
            assert.equal(await page.textContent("#panel-title"), "환경 설정");
            assert.deepEqual((await calls(page, "set_language")).map((call) => call.args.locale), ["zh-CN"]);
            for (let sent = 2; sent <= 4; sent += 1) {
                await page.evaluate(() => window.fakeBridge.release("set_language"));
                await page.waitForFunction((count) => window.fakeBridge.named("set_language").length === count, sent);
            }
            await page.evaluate(() => window.fakeBridge.release("set_language"));
            assert.deepEqual(
                (await calls(page, "set_language")).map((call) => call.args.locale), ["zh-CN", "ko", "ko", "ko"]);

            await page.click('[data-action="tray-toggle"]');
            await page.waitForFunction(
                () => document.querySelector('[data-action="tray-toggle"]')?.ariaChecked === "true");
            assert.deepEqual((await calls(page, "set_desktop_preferences")).map((call) => call.args),
                [{ preferences: { quickOpenEnabled: true, stayInTray: true } }]);

            await page.click('[data-shell="logout"]');
            await page.waitForFunction(() => window.fakeBridge.api("/api/auth/logout").length === 1);
            const [logout] = await page.evaluate(() => window.fakeBridge.api("/api/auth/logout"));
            assert.equal(logout.screen, "auth");
        });
    });

test("settings: the update section is the update module's own and its buttons reach the update commands", async () => {
    const available = { stage: "available", currentVersion: CLIENT_VERSION, version: "9.9.9", revision: 2 };
    const bridge = {
        api: { "/api/account": { user: ACCOUNT } },
        commands: {
            client_update_status: { value: { stage: "up_to_date", currentVersion: CLIENT_VERSION, revision: 1 } },
            client_update_check: { value: available },
            client_update_download: { value: {...available, stage: "downloading", revision: 3 } },
        },
    };
    await withFrame({ bridge }, async (page) => {
        await signedInOnHome(page);
        await page.click('.desktop-sidebar-bottom [data-panel="settings"]');
        const download = await page.waitForSelector('[data-client-update-section] [data-client-update="download"]');
        assert.equal(await page.textContent("[data-client-update-section] strong"), "新版本 9.9.9");
        assert.equal(await page.isVisible(".desktop-sidebar-bottom .client-update-badge"), true);
        await download.click();
        await page.waitForFunction(() => window.fakeBridge.named("client_update_download").length === 1);
        await page.waitForSelector('[data-client-update-section] [data-stage="downloading"]');
    });
});

test("search: typing waits 100 ms, Enter acts on the typed text at once, the arrows wrap", async () => {
    await withFrame({ bridge: { api: { "/api/account": { user: ACCOUNT } } } }, async (page) => {
        await signedInOnHome(page);
        await page.keyboard.press("Control+K");
        await page.waitForSelector("#search-dialog[open]");
        const rows = await page.locator(".search-result").count();
        await page.keyboard.press("ArrowUp");
        assert.equal(await page.getAttribute(`#search-result-${rows - 1}`, "aria-selected"), "true");
        await page.keyboard.press("ArrowDown");
        assert.equal(await page.getAttribute("#search-result-0", "aria-selected"), "true");

        const waited = await page.evaluate(() => {
            const input = document.getElementById("tool-search");
            const before = document.getElementById("search-results").innerHTML;
            input.value = "setti";
            input.dispatchEvent(new Event("input"));
            return document.getElementById("search-results").innerHTML === before;
        });
        assert.equal(waited, true);
        await page.waitForFunction(() => document.querySelectorAll(".search-result").length === 1);

        await page.fill("#tool-search", "");
        await page.waitForFunction(() => document.querySelectorAll(".search-result").length > 1);
        await page.evaluate(() => {
            const input = document.getElementById("tool-search");
            input.value = "workbench";
            input.dispatchEvent(new Event("input"));
            input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
        });
        await page.waitForFunction(() => !document.getElementById("search-dialog").open);
        assert.equal(await page.textContent("#panel-title"), "工作台");
        await page.keyboard.press("Control+K");
        await page.waitForSelector("#search-dialog[open]");
        await page.keyboard.type("pref");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => document.getElementById("panel-title").textContent === "偏好设置");
    });
});

test("on the gate the shortcut and the native home and search events do nothing", async () => {
    await withFrame({ bridge: {} }, async (page) => {
        await page.waitForFunction(() => document.querySelector('#auth-host .auth-gate[data-mode="login"]'));
        await page.keyboard.press("Control+K");
        await page.evaluate(() => {
            window.fakeBridge.emit("desktop-quick-open", { source: "full-maps" });
            window.fakeBridge.emit("desktop-home", null);
        });
        assert.equal(await page.evaluate(() => document.getElementById("search-dialog").open), false);
        assert.equal(await screen(page), "auth");
    });
});

test("in a plain browser the page is a preview: no caption buttons, no native calls, still ready", async () => {
    await withFrame({ bridge: null }, async (page) => {
        await windowReady(page);
        assert.equal(await page.textContent(".local-preview"), "界面预览");
        assert.equal(await page.locator(".window-actions, .resize-grips").count(), 0);
        assert.equal(await page.evaluate(() => "__KAVRION__" in window), false);
    });
});
