import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, describe, test} from "node:test";

import {LEGACY_ORIGIN, PRIMARY_ORIGIN} from "../../src-ui/deployment.js";
import {boundsOf} from "../../src-ui/workspace/full-workspace-markup.js";
import {mountFullWorkspace, resolveWorkspace, workspaces} from "../../src-ui/workspace/full-workspace.js";
import {setLocale, t} from "../../src-ui/i18n/i18n.js";
import {fakeBridge, resizeAll, runFrames, settled} from "./support/workspace-bridge.js";

const { document } = dom.window;
const HOSTILE = `<img src=x onerror="alert('x')">&"`;
const EVENTS = 7;

const mounted = [];
afterEach(async () => {
    for (const { controller, host, bridge } of mounted.splice(0)) {
        await bridge.settleAll();
        await controller.destroy();
        host.remove();
    }
    setLocale("zh-CN", { persist: false });
});

// A controller over a fake bridge, with every callback recorded.
function mount(id, { bridge = fakeBridge(), native = true, initialPath, ...options } = {}) {
    const host = document.createElement("section");
    document.body.append(host);
    const seen = { locations: [], logins: [], opens: [], notices: [] };
    const controller = mountFullWorkspace(host, {
        id,
        initialPath,
        title: workspaces.find((workspace) => workspace.id === id)?.title,
        native,
        invoke: bridge.invoke,
        listen: bridge.listen,
        getTheme: () => "dark",
        notify: (text) => seen.notices.push(text),
        onLogin: (request) => seen.logins.push(request),
        onOpen: (path, details) => seen.opens.push([path, details]),
        onLocation: (location) => seen.locations.push(location),
        ...options,
    });
    mounted.push({ controller, host, bridge });
    const panel = host.querySelector(".full-workspace-state");
    const dialog = host.querySelector(".full-workspace-confirm");
    const click = async (action) => {
        host.querySelector(`[data-workspace-action="${action}"]`).click();
        await settled();
    };
    return { controller, host, bridge, seen, panel, dialog, click };
}

// A controller whose view is open and has loaded its first page.
async function opened(id, options = {}) {
    const workspace = mount(id, options);
    await workspace.controller.setVisible(true);
    const path = options.initialPath ?? resolveWorkspace(workspaces.find((w) => w.id === id).path).path;
    await workspace.bridge.emit("workspace-loaded", { id, url: `${PRIMARY_ORIGIN}${path}`, generation: 1 });
    return workspace;
}

const panelText = (panel) => panel.textContent.replace(/\s+/g, " ").trim();

test("the module offers the workspace table and its resolver again", () => {
    assert.equal(workspaces.length, 6);
    assert.equal(resolveWorkspace("/maps?mapId=bind").id, "full-maps");
});

test("a workspace id and an initial path that do not belong together are the frame's mistake", () => {
    for (const [id, initialPath] of [["settings", undefined], ["full-maps", "/tactics"], ["full-maps", "/nowhere"]]) {
        assert.throws(() => mount(id, { initialPath }), { name: "TypeError", message: "工作区与地址不匹配" });
    }
    setLocale("en", { persist: false });
    assert.throws(() => mount("full-maps", { initialPath: "/tactics" }), { message: t("工作区与地址不匹配") });
    assert.notEqual(t("工作区与地址不匹配"), "工作区与地址不匹配");
});

test("in a plain browser the panel is a preview and the bridge is never called", async () => {
    const { controller, bridge, seen, panel } = mount("full-tactics", { native: false });
    await controller.setCovered(false);
    await controller.setVisible(true);
    assert.equal(await controller.open("/tactics?strategy=3"), true);
    assert.equal(await controller.open("/maps"), false);
    await controller.setVisible(false);
    await controller.destroy();
    assert.deepEqual([bridge.calls, bridge.subscribed], [[], []]);
    assert.deepEqual(seen.opens, [["/maps", { sourceId: "full-tactics", targetId: "full-maps", title: "点位库" }]]);
    assert.ok(panel.classList.contains("is-preview"));
    assert.equal(panel.hidden, false);
    const texts = ["界面预览", "战术板", "地图与工具", "战术画布", "步骤与属性", "功能与内容以客户端内实际页面为准"];
    for (const text of texts) {
        assert.ok(panelText(panel).includes(text), text);
    }
    assert.equal(panel.querySelector(".full-workspace-sketch").getAttribute("aria-label"), "工作区结构示意 非运行画面");
});

test("the view opens at the viewport with the theme and entry mode, then is shown and asked where it is", async () => {
    for (const [preference, entryMode] of [["legacy-top", "legacy-top"], ["auto", "auto"], ["sideways", "auto"]]) {
        const { controller, bridge, host } = mount("full-maps", { getEntryMode: () => preference });
        host.querySelector(".full-workspace-viewport").getBoundingClientRect
            = () => ({ left: 184, top: 104, width: 1256, height: 836 });
        await controller.setVisible(true);
        await controller.setVisible(true);
        const bounds = { x: 184, y: 104, width: 1256, height: 836 };
        assert.deepEqual(bridge.calls.map(({ command, args }) => [command, args]), [
            ["open_workspace", { id: "full-maps", path: "/maps", bounds, theme: "dark", entryMode }],
            ["get_embedded_location", { id: "full-maps" }],
            ["activate_workspace", { id: "full-maps", bounds, theme: "dark" }],
            ["get_embedded_location", { id: "full-maps" }],
        ]);
    }
});

test("bounds are whole pixels, halves rounded up, never before the corner and never empty", () => {
    const cases = [
        [{ left: 183.5, top: 103.49, width: 1256.5, height: 835.5 }, { x: 184, y: 103, width: 1257, height: 836 }],
        [{ left: -0.5, top: -12, width: 0.4, height: 0 }, { x: 0, y: 0, width: 1, height: 1 }],
        [{ left: 0.49, top: 2.5, width: 1.5, height: -3 }, { x: 0, y: 3, width: 2, height: 1 }],
    ];
    for (const [rect, bounds] of cases) {
        assert.deepEqual(boundsOf({ getBoundingClientRect: () => rect }), bounds, JSON.stringify(rect));
    }
});

test("two workspaces chosen quickly: the second is shown last", async () => {
    const bridge = fakeBridge();
    bridge.hold("open_workspace");
    const maps = mount("full-maps", { bridge });
    const tactics = mount("full-tactics", { bridge });
    maps.controller.setVisible(true);
    await settled();
    maps.controller.setVisible(false);
    tactics.controller.setVisible(true);
    await settled();
    assert.deepEqual(bridge.log(), ["open_workspace full-maps"]);
    await bridge.resolve("open_workspace");
    await bridge.resolve("open_workspace");
    assert.deepEqual(bridge.log(), [
        "open_workspace full-maps",
        "hide_workspace full-maps",
        "hide_workspace full-maps",
        "open_workspace full-tactics",
        "get_embedded_location full-tactics",
    ]);
});

test("events of an older view or of another workspace are ignored", async () => {
    const { bridge, seen } = await opened("full-maps");
    const cases = [
        { generation: 5, mapId: "bind", taken: true },
        { generation: 4, mapId: "haven", taken: false },
        { generation: 5, mapId: "lotus", taken: true },
        { generation: null, mapId: "split", taken: true },
        { mapId: "icebox", taken: true },
        { generation: 2.5, mapId: "pearl", taken: true },
        { generation: 4, mapId: "breeze", taken: false },
        { id: "full-tactics", generation: 9, mapId: "sunset", taken: false },
        { generation: 6, mapId: "abyss", taken: true },
    ];
    for (const { id = "full-maps", generation, mapId, taken } of cases) {
        const before = seen.locations.length;
        const payload = { id, url: `${PRIMARY_ORIGIN}/maps?mapId=${mapId}`, generation };
        await bridge.emit("workspace-navigation", payload);
        assert.equal(seen.locations.length - before, taken ? 1 : 0, `${mapId} at ${generation}`);
    }
});

test("locations: titles trimmed and cut, blank titles kept, private boards never reported", async () => {
    const { bridge, seen } = await opened("full-tactics", { initialPath: "/tactics?strategy=1" });
    const long = "标".repeat(300);
    const steps = [
        [
            { url: `${PRIMARY_ORIGIN}/tactics?strategy=2`, title: ` ${long} ` }, "/tactics?strategy=2",
            long.slice(0, 180)
        ],
        [{ url: `${PRIMARY_ORIGIN}/tactics?strategy=3`, title: "   " }, "/tactics?strategy=3", long.slice(0, 180)],
        [{ url: `${LEGACY_ORIGIN}/tactics?strategy=4`, title: HOSTILE }, "/tactics?strategy=4", HOSTILE],
        [{ url: `${PRIMARY_ORIGIN}/tactics#board=eyJwcml2YXRlIjp0cnVlfQ`, title: "私人" }, null, null],
        [{ url: `${PRIMARY_ORIGIN}/maps?mapId=bind`, title: "别处" }, null, null],
        [{ url: `${PRIMARY_ORIGIN}/tactics?strategy=4`, title: HOSTILE }, null, null],
    ];
    for (const [location, path, title] of steps) {
        seen.locations.length = 0;
        await bridge.emit("workspace-navigation", { id: "full-tactics", ...location });
        assert.deepEqual(seen.locations, path ? [{ id: "full-tactics", path, title }] : [], location.url);
    }
});

test("a location read answered after a newer event, or for another id, is dropped", async () => {
    const bridge = fakeBridge();
    const { controller, seen } = await opened("full-maps", { bridge });
    bridge.hold("get_embedded_location");
    controller.setVisible(true);
    await settled();
    await bridge.emit("workspace-navigation", { id: "full-maps", url: `${PRIMARY_ORIGIN}/maps?mapId=bind` });
    await bridge.resolve("get_embedded_location", { id: "full-maps", url: `${PRIMARY_ORIGIN}/maps?mapId=ascent` });
    controller.setVisible(true);
    await settled();
    await bridge.resolve("get_embedded_location", { id: "full-tactics", url: `${PRIMARY_ORIGIN}/maps?mapId=pearl` });
    controller.setVisible(true);
    await settled();
    await bridge.resolve("get_embedded_location", { id: "full-maps", url: `${PRIMARY_ORIGIN}/maps?mapId=lotus` });
    assert.deepEqual(
        seen.locations.map((location) => location.path), ["/maps", "/maps?mapId=bind", "/maps?mapId=lotus"]);
});

test("opening the address the view is on only shows it again; another one navigates", async () => {
    const { controller, bridge } = await opened("full-maps");
    const from = bridge.calls.length;
    assert.equal(await controller.open("/maps"), undefined);
    assert.deepEqual(bridge.log(from), ["activate_workspace full-maps", "get_embedded_location full-maps"]);
    const next = bridge.calls.length;
    assert.equal(await controller.open(`${LEGACY_ORIGIN}/maps?mapId=bind`), true);
    assert.deepEqual(bridge.log(next),
        ["navigate_embedded_workspace full-maps", "activate_workspace full-maps", "get_embedded_location full-maps"]);
    assert.deepEqual(
        bridge.named("navigate_embedded_workspace")[0].args, { id: "full-maps", path: "/maps?mapId=bind" });
});

test("the tactics workspace's own address, chosen after another tactics page, navigates there", async () => {
    for (const other of ["/tactics/replay", "/tactics/playbook"]) {
        const { controller, bridge } = await opened("full-tactics", { initialPath: "/tactics/library" });
        assert.equal(await controller.open(other), true);
        await bridge.emit(
            "workspace-navigation", { id: "full-tactics", url: `${PRIMARY_ORIGIN}${other}`, generation: 1 });
        await controller.setVisible(false);
        await controller.setVisible(true);
        const from = bridge.calls.length;
        assert.equal(await controller.open("/tactics"), true, other);
        const sent = bridge.named("navigate_embedded_workspace").at(-1).args;
        assert.deepEqual(sent, { id: "full-tactics", path: "/tactics" }, other);
        assert.deepEqual(bridge.log(from), [
            "navigate_embedded_workspace full-tactics",
            "activate_workspace full-tactics",
            "get_embedded_location full-tactics",
        ]);
    }
});

test("addresses that are not this workspace's go to the frame and never reach the bridge", async () => {
    const { controller, bridge, seen } = await opened("full-maps");
    const from = bridge.calls.length;
    const returnTo = encodeURIComponent("/maps?mapId=bind");
    assert.equal(await controller.open(`/login?returnTo=${returnTo}`), false);
    assert.equal(await controller.open("/register"), false);
    assert.equal(await controller.open(`${PRIMARY_ORIGIN}/`), false);
    assert.equal(await controller.open("/tactics?strategy=3"), false);
    assert.equal(await controller.open("https://elsewhere.example/maps"), false);
    assert.deepEqual(bridge.log(from), []);
    assert.deepEqual(seen.logins, [
        { id: "full-maps", path: "/maps", returnTo: "/maps?mapId=bind" },
        { id: "full-maps", path: "/maps", returnTo: undefined },
    ]);
    assert.deepEqual(seen.opens, [
        ["/", { sourceId: "full-maps" }],
        ["/tactics?strategy=3", { sourceId: "full-maps", targetId: "full-tactics", title: "战术板" }],
    ]);
    assert.deepEqual(seen.notices, ["这个地址暂不能在客户端内打开"]);
});

test("the view's own requests: other workspaces, the site root, sign-in pages and blocked links", async () => {
    const { bridge, seen } = await opened("full-maps");
    const from = bridge.calls.length;
    const request = (targetId, url) => ({ generation: 1, id: "full-maps", popup: false, targetId, url });
    await bridge.emit("workspace-open-request", request("full-tactics", `${PRIMARY_ORIGIN}/tactics?strategy=2`));
    await bridge.emit("workspace-open-request", request(null, `${LEGACY_ORIGIN}/`));
    await bridge.emit("workspace-open-request", request("full-community", "https://elsewhere.example/community"));
    await bridge.emit("workspace-navigation-blocked", request(null, "https://elsewhere.example/"));
    await bridge.emit("workspace-login-required", request(null, `${PRIMARY_ORIGIN}/login?returnTo=%2Ffavorites`));
    await bridge.emit("workspace-open-request", request("full-maps", `${LEGACY_ORIGIN}/maps?mapId=bind`));
    assert.deepEqual(seen.opens, [
        ["/tactics?strategy=2", { sourceId: "full-maps", targetId: "full-tactics", title: "战术板" }],
        ["/", { sourceId: "full-maps" }],
    ]);
    assert.deepEqual(seen.notices, ["这个链接暂不能在客户端内打开", "这个链接暂不能在客户端内打开"]);
    assert.deepEqual(seen.logins, [{ id: "full-maps", path: "/maps", returnTo: "/favorites" }]);
    assert.deepEqual(bridge.log(from), [
        "hide_workspace full-maps",
        "navigate_embedded_workspace full-maps",
        "activate_workspace full-maps",
        "get_embedded_location full-maps",
    ]);
});

describe("leaving the tactics editor", () => {
    test("asks first with the view hidden; cancel brings the editor back, confirm navigates", async () => {
        const { controller, bridge, dialog, click }
        = await opened("full-tactics", { initialPath: "/tactics?strategy=4" });
        let from = bridge.calls.length;
        assert.equal(await controller.open("/tactics?strategy=9"), false);
        assert.equal(dialog.open, true);
        assert.deepEqual(bridge.log(from), ["hide_workspace full-tactics"]);
        from = bridge.calls.length;
        await click("cancel");
        assert.equal(dialog.open, false);
        assert.deepEqual(bridge.log(from), ["activate_workspace full-tactics", "get_embedded_location full-tactics"]);

        await controller.open("/tactics?strategy=9");
        dialog.dispatchEvent(new dom.window.Event("cancel", { cancelable: true }));
        await settled();
        assert.equal(dialog.open, false, "Escape is a cancel");
        assert.equal(bridge.named("navigate_embedded_workspace").length, 0);

        await controller.open("/tactics?strategy=9");
        from = bridge.calls.length;
        await click("confirm");
        assert.deepEqual(bridge.log(from), [
            "navigate_embedded_workspace full-tactics",
            "activate_workspace full-tactics",
            "get_embedded_location full-tactics",
        ]);
        assert.equal(bridge.named("navigate_embedded_workspace")[0].args.path, "/tactics?strategy=9");
    });

    test("only another tactics address, from the editor document itself, asks", async () => {
        const cases = [
            { from: "/tactics?strategy=4", to: "/tactics/library", asks: true },
            { from: "/tactics/library", to: "/tactics?strategy=9", asks: false },
            { from: "/tactics?strategy=4", to: "/maps?mapId=bind", asks: false },
            { from: "/tactics?strategy=4", to: "/aim-duel", asks: false },
        ];
        for (const { from, to, asks } of cases) {
            const { controller, bridge, dialog, seen } = await opened("full-tactics", { initialPath: from });
            await controller.open(to);
            assert.equal(dialog.open, asks, `${from} → ${to}`);
            const moved = bridge.named("navigate_embedded_workspace").length + seen.opens.length;
            assert.equal(moved, asks ? 0 : 1, `${from} → ${to}`);
        }
    });

    test("a view hidden or covered meanwhile drops the question", async () => {
        const bridge = fakeBridge();
        const { controller, dialog } = await opened("full-tactics", { bridge, initialPath: "/tactics?strategy=4" });
        bridge.hold("hide_workspace");
        const asked = controller.open("/tactics?strategy=9");
        await settled();
        controller.setCovered(true);
        await bridge.resolve("hide_workspace");
        assert.equal(await asked, false);
        assert.equal(dialog.open, false);
        await bridge.settleAll();
        await controller.setCovered(false);
        assert.equal(bridge.named("navigate_embedded_workspace").length, 0);
        assert.equal(bridge.log().at(-2), "activate_workspace full-tactics");
    });
});

describe("the load time limit", () => {
    const cases = [
        { name: "a page that never loads fails after 30 s", loadAt: null, navigateAt: null, failsAt: 30000 },
        { name: "a page that loads in time does not", loadAt: 20000, navigateAt: null, failsAt: null },
        { name: "a navigation starts the limit again", loadAt: 10000, navigateAt: 20000, failsAt: 50000 },
    ];
    for (const { name, loadAt, navigateAt, failsAt } of cases) {
        test(name, async (context) => {
            context.mock.timers.enable({ apis: ["setTimeout"] });
            const { controller, bridge, panel } = mount("full-maps");
            await controller.setVisible(true);
            let now = 0;
            const advance = async (to) => {
                context.mock.timers.tick(to - now);
                now = to;
                await settled();
            };
            for (const at of [loadAt, navigateAt].filter((value) => value !== null).sort((a, b) => a - b)) {
                await advance(at);
                if (at === loadAt) {
                    await bridge.emit("workspace-loaded", { id: "full-maps", url: `${PRIMARY_ORIGIN}/maps` });
                } else {
                    await controller.open("/maps?mapId=bind");
                }
            }
            const limit = failsAt ?? 120000;
            await advance(limit - 1);
            assert.equal(panelText(panel).includes("连接时间较长"), false);
            await advance(limit);
            assert.equal(panelText(panel).includes("连接时间较长 请检查网络后重试"), failsAt !== null);
            assert.equal(bridge.log().at(-1) === "hide_workspace full-maps", failsAt !== null);
        });
    }
});

describe("failures", () => {
    const LONG = "失".repeat(200);
    const cases = [
        { name: "open rejected", fails: "open_workspace", reason: "工作区正在切换", shown: "工作区正在切换" },
        { name: "open rejected at length", fails: "open_workspace", reason: LONG, shown: "连接失败 请稍后重试" },
        {
            name: "open rejected with no text",
            fails: "open_workspace",
            reason: new Error("x"),
            shown: "连接失败 请稍后重试"
        },
        { name: "activation rejected", fails: "activate_workspace", reason: HOSTILE, shown: HOSTILE },
        { name: "navigation rejected", fails: "navigate_embedded_workspace", reason: LONG, shown: "页面暂时无法切换" },
        { name: "navigation refused", fails: "navigate_embedded_workspace", reason: HOSTILE, shown: HOSTILE },
        { name: "a load error", event: { code: "network", message: HOSTILE, url: null }, shown: HOSTILE },
        { name: "a load error without a message", event: { code: "network", url: null }, shown: "页面暂时无法连接" },
    ];
    for (const { name, fails, reason, event, shown } of cases) {
        test(`${name}: the panel shows the text, escaped, and the view is hidden`, async () => {
            const bridge = fakeBridge();
            if (fails) {
                bridge.reject(fails, reason);
            }
            const { controller, panel } = mount("full-maps", { bridge });
            await controller.setVisible(true);
            await controller.setVisible(true);
            await controller.open("/maps?mapId=bind");
            if (event) {
                await bridge.emit("workspace-error", { id: "full-maps", ...event });
            }
            assert.equal(panel.hidden, false);
            assert.equal(panel.querySelector("img"), null);
            assert.equal(panel.querySelector("h2").textContent, "点位库暂时未能打开");
            assert.equal(panel.querySelector("p").textContent, shown);
            assert.ok(panel.querySelector('[data-workspace-action="retry"]'));
            assert.equal(bridge.log().at(-1), "hide_workspace full-maps");
        });
    }

    test("retry reloads a view that exists, and opens it anew when the reload is refused", async () => {
        const { controller, bridge, panel, click } = await opened("full-maps");
        await bridge.emit("workspace-error", { id: "full-maps", code: "network", message: "x", url: null });
        let from = bridge.calls.length;
        await click("retry");
        assert.deepEqual(bridge.log(from),
            ["workspace_action full-maps", "activate_workspace full-maps", "get_embedded_location full-maps"]);
        assert.equal(panel.querySelector("h2").textContent, "正在打开点位库");

        await bridge.emit("workspace-error", { id: "full-maps", code: "network", message: "x", url: null });
        bridge.reject("workspace_action", "工作区尚未加载");
        from = bridge.calls.length;
        await click("retry");
        assert.deepEqual(bridge.log(from),
            ["workspace_action full-maps", "open_workspace full-maps", "get_embedded_location full-maps"]);
    });
});

test("an invalidated view is forgotten and opens again at its last page when next shown", async () => {
    for (const visible of [true, false]) {
        const { controller, bridge, panel } = await opened("full-maps");
        await bridge.emit("workspace-navigation", { id: "full-maps", url: `${PRIMARY_ORIGIN}/maps?mapId=bind` });
        if (!visible) {
            await controller.setVisible(false);
        }
        await bridge.emit("workspace-invalidated", { id: "full-maps", reason: "session-changed" });
        assert.equal(panel.hidden, false);
        assert.equal(panelText(panel).includes("账号状态已变化 请重新连接"), visible);
        const from = bridge.calls.length;
        await controller.setVisible(true);
        assert.deepEqual(bridge.log(from), ["open_workspace full-maps", "get_embedded_location full-maps"]);
        assert.equal(bridge.calls[from].args.path, "/maps?mapId=bind");
        assert.equal(panel.querySelector("h2").textContent, "正在打开点位库");
    }
});

test("size changes resize the shown view at most once per animation frame", async () => {
    const { controller, bridge } = await opened("full-maps");
    const from = bridge.calls.length;
    resizeAll();
    resizeAll();
    resizeAll();
    await runFrames();
    assert.deepEqual(bridge.log(from), ["resize_workspace full-maps"]);
    await controller.setCovered(true);
    const covered = bridge.calls.length;
    resizeAll();
    await runFrames();
    assert.deepEqual(bridge.log(covered), []);
});

test("a language change repaints the panel and says the dialog's text on one line", async () => {
    const { controller, bridge, panel, dialog } = await opened("full-tactics", { initialPath: "/tactics?strategy=4" });
    await controller.open("/tactics?strategy=9");
    assert.equal(dialog.querySelector("p").innerHTML, "请先保存当前战术板中的修改<br>确认后将在这个工作区打开所选内容");
    setLocale("en", { persist: false });
    assert.equal(
        dialog.querySelector("p").textContent, t("请先保存当前战术板中的修改 确认后将在这个工作区打开所选内容"));
    assert.equal(dialog.querySelector("h2").textContent, t("打开另一套战术"));
    assert.equal(panel.querySelector("h2").textContent, t("正在打开{name}", { name: t("战术板") }));
    assert.notEqual(t("打开另一套战术"), "打开另一套战术");

    const failure = "页面未能加载，请检查网络后重试";
    await bridge.emit("workspace-error", { id: "full-tactics", code: "network", message: failure, url: null });
    assert.equal(panel.querySelector("p").textContent, t(failure));
    assert.notEqual(t(failure), failure);
});

test("destroy hides, then closes the view, ends every subscription, and does it once", async () => {
    const { controller, bridge, host } = await opened("full-maps");
    const from = bridge.calls.length;
    await controller.destroy();
    await controller.destroy();
    assert.deepEqual(bridge.log(from), ["hide_workspace full-maps", "close_workspace full-maps"]);
    assert.equal(bridge.subscribed.length, EVENTS);
    assert.deepEqual(bridge.unsubscribed, bridge.subscribed);
    await bridge.emit("workspace-error", { id: "full-maps", code: "network", message: "x", url: null });
    assert.equal(host.querySelector(".full-workspace-state").hidden, true);
    assert.equal(await controller.open("/maps?mapId=bind"), false);

    // Registrations that complete only after destroy are ended at once.
    const finishes = [];
    const ended = [];
    const late = fakeBridge();
    late.listen = (event) => new Promise((resolve) => finishes.push(() => resolve(() => ended.push(event))));
    const slow = mount("full-maps", { bridge: late });
    await slow.controller.destroy();
    finishes.forEach((finish) => finish());
    await settled();
    assert.equal(ended.length, EVENTS);
});
