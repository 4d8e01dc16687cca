// The pointer skin page: its pure model and lookups as tables, the page copy of the pack manifest,
// and the controller against the scripted bridge, with atlas images and canvases that the test
// drives.
import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {afterEach, beforeEach, describe, test} from "node:test";

import {browserStandIns, fakeBridge, runFrames, settled} from "./support/workspace-bridge.js";
import {recordingContext} from "./support/recording-canvas.js";
import {clickAcross} from "./support/pointer.js";
import {setLocale, t} from "../../src-ui/i18n/i18n.js";
import {CURSOR_PACKS} from "../../src-ui/cursors/cursor-packs.js";
import {
    cellOrigin,
    createCursorSkins,
    cursorPageModel,
    findPack,
    frameIndex,
    packName,
    roleName,
    roleOf,
    STORAGE_KEY,
} from "../../src-ui/cursors/cursor-skins.js";

const NATIVE_MANIFEST = new URL("../../src/records/cursor_manifest.json", import.meta.url);
const JETT = findPack("jett");
const ARROW = roleOf(JETT, "Arrow");
const WAIT = roleOf(JETT, "Wait");
const IBEAM = roleOf(JETT, "IBeam");

function status(fields = {}) {
    return { pack: null, active: false, changedOutside: false, pointerSize: 1, windowsStyle: false, ...fields };
}

describe("model", () => {
    test("the page copy of the manifest is the native manifest, frozen all the way down", () => {
        assert.deepEqual(CURSOR_PACKS, JSON.parse(readFileSync(NATIVE_MANIFEST, "utf8")));
        const unfrozen = [];
        (function walk(value, path) {
            if (value !== null && typeof value === "object") {
                if (!Object.isFrozen(value)) {
                    unfrozen.push(path);
                }
                Object.entries(value).forEach(([key, item]) => walk(item, `${path}.${key}`));
            }
        })(CURSOR_PACKS, "CURSOR_PACKS");
        assert.deepEqual(unfrozen, []);
    });

    test("the shown pack, the state, the status line and the buttons follow the choice and the status", () => {
        const cases = [
            { name: "no status yet", input: { native: true },
                expect: ["clove", "unknown", "", "换上{name}指针 on", null] },
            { name: "plain browser", input: { native: false },
                expect: ["clove", "unknown", "在 Windows 客户端中换上", "换上{name}指针 off", null] },
            { name: "Windows pointers", input: { native: true, status: status() },
                expect: ["clove", "none", "当前是 Windows 原有指针", "换上{name}指针 on", null] },
            { name: "the active flag is not read", input: { native: true, status: status({ pack: "jett" }) },
                expect: ["jett", "active", "正在使用 {name}", "重新应用 on", "恢复原有指针 on"] },
            { name: "changed outside", input: { native: true, status: status({ pack: "jett", changedOutside: true }) },
                expect: ["jett", "changed", "{name} 的部分指针已在 Windows 设置中更改", "重新应用 on", "恢复原有指针 on"] },
            { name: "another pack chosen", input: { native: true, selected: "sage", status: status({ pack: "jett", active: true }) },
                expect: ["sage", "active", "正在使用 {name}", "换上{name}指针 on", "恢复原有指针 on"] },
            { name: "a pack nobody knows", input: { native: true, selected: "ghost", status: status({ pack: "ghost" }) },
                expect: ["clove", "none", "当前是 Windows 原有指针", "换上{name}指针 on", null] },
            { name: "applying", input: { native: true, busy: "apply", status: status({ pack: "jett" }) },
                expect: ["jett", "active", "正在使用 {name}", "正在应用… off", "恢复原有指针 off"] },
            { name: "restoring", input: { native: true, busy: "restore", status: status({ pack: "jett" }) },
                expect: ["jett", "active", "正在使用 {name}", "重新应用 off", "正在恢复… off"] },
        ];
        const onOff = (button) => (button ? `${button.label} ${button.enabled ? "on" : "off"}` : null);
        for (const { name, input, expect } of cases) {
            const model = cursorPageModel(input);
            assert.deepEqual(
                [model.shown.id, model.state, model.statusText, onOff(model.apply), onOff(model.restore)], expect, name);
        }
        assert.equal(cursorPageModel({ native: true, status: status({ windowsStyle: true }) }).windowsStyle, true);
        assert.equal(cursorPageModel({ native: false }).sizeEnabled, false);
    });

    test("frames loop at the role's speed from its first cell; cells sit on the atlas grid", () => {
        const frames = [
            [null, 5000, 0], [IBEAM, 5000, 112], [ARROW, -50, 0], [ARROW, 133, 0], [ARROW, 134, 1],
            [ARROW, 3250, 0], [ARROW, 3400, 1], [WAIT, 84, 73], [WAIT, 1250, 87], [WAIT, 1350, 72],
        ];
        for (const [role, ms, cell] of frames) {
            assert.equal(frameIndex(role, ms), cell, `${role?.role} ${ms}`);
        }
        const cells = [[0, {}, [0, 0]], [9, {}, [64, 64]], [121, {}, [64, 960]], [5, { master: 32, columns: 4 }, [32, 32]]];
        for (const [index, grid, [x, y]] of cells) {
            assert.deepEqual(cellOrigin(index, grid), { x, y }, `cell ${index}`);
        }
    });

    test("names: a locale outside the five reads the first column, a missing name falls back", () => {
        const roles = [
            ["Arrow", "zh-CN", "正常选择"], ["Arrow", "ko", "일반 선택"], ["Wait", "en", "Busy"],
            ["SizeNESW", "ja", "斜めに拡大/縮小 2"], ["Hand", "fr", "链接选择"], ["Pin", "en", "Pin"],
        ];
        for (const [role, locale, name] of roles) {
            assert.equal(roleName(role, locale), name, `${role} ${locale}`);
        }
        const packs = [
            [JETT, "zh-CN", "捷风"], [JETT, "ko", "Jett"], [JETT, "fr", "Jett"],
            [{ id: "x", names: { en: "Ex" } }, "zh-CN", "Ex"], [{ id: "x", names: {} }, "en", "x"], [null, "en", ""],
        ];
        for (const [pack, locale, name] of packs) {
            assert.equal(packName(pack, locale), name, `${pack?.id} ${locale}`);
        }
    });
});

// Atlas images that load when the test says so, and canvases that record what is drawn on them.
const images = [];
dom.window.Image = class {
    constructor() {
        images.push(this);
        this.onload = null;
        this.src = "";
    }
};
// jsdom counts its document as hidden, which would keep the animation from ever starting.
Object.defineProperty(dom.window.document, "hidden", { configurable: true, get: () => false });
const contexts = new Map();
dom.window.HTMLCanvasElement.prototype.getContext = function getContext() {
    if (!contexts.has(this)) {
        contexts.set(this, Object.assign(recordingContext(), { clearRect() {} }));
    }
    return contexts.get(this);
};

function loadAtlases() {
    images.forEach((image) => image.onload?.());
}

// The atlas cells a canvas has shown, in order.
function cellsDrawn(canvas) {
    return (contexts.get(canvas)?.calls ?? []).filter((call) => call.name === "drawImage").map(
        ({ args: [, x, y] }) => (y / 64) * 8 + x / 64);
}

describe("page", () => {
    let host;
    let bridge;
    let notices;
    let page;
    let clock;

    const find = (selector) => host.querySelector(selector);
    const button = (action) => find(`[data-action="${action}"]`);
    const statusLine = () => find(".cursor-status");
    const chosenTile = () => find('.cursor-tile[aria-checked="true"]');
    const click = (element) => element.dispatchEvent(new dom.window.MouseEvent("click", { bubbles: true }));
    const press = (element, key) =>
        element.dispatchEvent(new dom.window.KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));

    function open({ native = true, hold = [] } = {}) {
        bridge = fakeBridge();
        bridge.hold(...hold);
        page = createCursorSkins(host, {
            native,
            invoke: bridge.invoke,
            notify: (text, params) => notices.push(t(text, params)),
        });
        page.setVisible(true);
        return page;
    }

    beforeEach(() => {
        setLocale("zh-CN", { persist: false });
        dom.window.localStorage.clear();
        dom.window.document.documentElement.removeAttribute("data-motion");
        host = dom.window.document.createElement("section");
        dom.window.document.body.replaceChildren(host);
        notices = [];
        images.length = 0;
        contexts.clear();
        browserStandIns.frames.clear();
        clock = 1000;
        dom.window.performance.now = () => clock;
    });

    afterEach(async () => {
        page?.destroy();
        page = null;
        await bridge?.settleAll();
        setLocale("zh-CN", { persist: false });
    });

    test("a stored pack nobody has is ignored; the first status names the choice, which is stored", async () => {
        dom.window.localStorage.setItem(STORAGE_KEY, JSON.stringify({ pack: "ghost", backdrop: "sepia" }));
        open({ hold: ["cursor_skin_status"] });
        assert.equal(chosenTile().dataset.pack, "clove");
        assert.equal(find(".cursor-previews").dataset.backdrop, "light");
        await bridge.resolve("cursor_skin_status", status({ pack: "jett", active: true }));
        assert.equal(chosenTile().dataset.pack, "jett");
        assert.equal(statusLine().textContent, "正在使用 捷风");
        assert.ok(statusLine().classList.contains("is-active"));
        assert.ok(chosenTile().querySelector(".cursor-badge"));
        assert.deepEqual(JSON.parse(dom.window.localStorage.getItem(STORAGE_KEY)), { pack: "jett", backdrop: "light" });
        click(find('[data-backdrop="dark"]'));
        click(find('.cursor-tile[data-pack="sage"]'));
        assert.deepEqual(JSON.parse(dom.window.localStorage.getItem(STORAGE_KEY)), { pack: "sage", backdrop: "dark" });
        assert.equal(find(".cursor-stage-name").textContent, "贤者Sage");
        assert.equal(button("apply").textContent, "换上贤者指针");
        assert.deepEqual([...host.querySelectorAll(".cursor-tile")].filter((tile) => tile.tabIndex === 0).map(
            (tile) => tile.dataset.pack), ["sage"]);
    });

    test("a press on a tile and its release around a redraw still choose the tile", async () => {
        const cases = [
            {
                name: "the status reply",
                redraw: () => bridge.resolve("cursor_skin_status", status({ pack: "jett", active: true })),
                line: "正在使用 捷风",
            },
            { name: "a language change", redraw: () => setLocale("en", { persist: false }), line: "" },
        ];
        for (const { name, redraw, line } of cases) {
            open({ hold: ["cursor_skin_status"] });
            const tile = () => find('.cursor-tile[data-pack="sage"]');
            const pressed = tile();
            assert.equal(await clickAcross(tile, redraw), true, name);
            assert.notEqual(tile(), pressed, `${name}: redrawn once released`);
            assert.equal(chosenTile().dataset.pack, "sage", name);
            assert.equal(statusLine().textContent, line, name);
            page.destroy();
            await bridge.settleAll();
            setLocale("zh-CN", { persist: false });
        }
    });

    test("every showing asks for the status again; a reply after an apply started is dropped", async () => {
        open({ hold: ["cursor_skin_status", "cursor_skin_apply"] });
        page.setVisible(false);
        page.setVisible(true);
        assert.equal(bridge.holding("cursor_skin_status"), 2);
        await bridge.resolve("cursor_skin_status", status({ pack: "jett", active: true }));
        assert.ok(statusLine().classList.contains("is-unknown"), "the first reply was overtaken by the second");
        click(button("apply"));
        await bridge.resolve("cursor_skin_status", status({ pack: "jett", active: true }));
        assert.ok(statusLine().classList.contains("is-unknown"), "the reply that came after the apply started");
        await bridge.resolve("cursor_skin_apply", status({ pack: "clove", active: true }));
        assert.equal(statusLine().textContent, "正在使用 暮蝶");
        assert.deepEqual(notices, ["已换上暮蝶指针"]);
    });

    test("a second click while applying sends nothing: the buttons are disabled and the apply one busy", async () => {
        open({ hold: ["cursor_skin_status", "cursor_skin_apply"] });
        await bridge.resolve("cursor_skin_status", status({ pack: "jett" }));
        click(button("apply"));
        click(button("apply"));
        click(button("restore"));
        assert.equal(bridge.named("cursor_skin_apply").length, 1);
        assert.equal(bridge.named("cursor_skin_restore").length, 0);
        assert.deepEqual(bridge.named("cursor_skin_apply")[0].args, { pack: "jett" });
        assert.deepEqual([button("apply").disabled, button("restore").disabled], [true, true]);
        assert.equal(button("apply").getAttribute("aria-busy"), "true");
        assert.equal(button("apply").textContent, "正在应用…");
    });

    test("after a restore the restore button is gone and the focus sits on the apply button", async () => {
        open({ hold: ["cursor_skin_status", "cursor_skin_restore"] });
        await bridge.resolve("cursor_skin_status", status({ pack: "jett", active: true }));
        button("restore").focus();
        click(button("restore"));
        assert.equal(button("restore").textContent, "正在恢复…");
        await bridge.resolve("cursor_skin_restore", status());
        assert.equal(button("restore"), null);
        assert.equal(dom.window.document.activeElement, button("apply"));
        assert.equal(statusLine().textContent, "当前是 Windows 原有指针");
        assert.deepEqual(notices, ["已恢复原有指针"]);
    });

    test("a rejection is shown translated when it is a key and as it came otherwise, then the status is read", async () => {
        setLocale("en", { persist: false });
        const cases = [
            ["指针设置正在处理中，请稍后重试", "Cursor settings are busy. Try again in a moment."],
            ["指针包清单无效：角色", "指针包清单无效：角色"],
            [new Error("没有这套指针"), "This pointer set does not exist."],
            [{ code: 5 }, "Cannot read the pointer status right now."],
        ];
        open({ hold: ["cursor_skin_status"] });
        await bridge.resolve("cursor_skin_status", status());
        for (const [reason, shown] of cases) {
            notices.length = 0;
            bridge.reject("cursor_skin_apply", reason);
            click(button("apply"));
            await settled();
            assert.deepEqual(notices, [shown], String(reason));
            assert.equal(bridge.holding("cursor_skin_status"), 1, "the status is read again");
            await bridge.resolve("cursor_skin_status", status());
        }
        assert.equal(find(".cursor-roles li span").textContent, "Normal select");
    });

    test("an apply that Windows did not refresh: its notice, then the refreshed status shows the pack in use", async () => {
        open();
        await settled();
        bridge.reject("cursor_skin_apply", "指针已设置，但 Windows 没有立即刷新，重新登录电脑后生效");
        bridge.hold("cursor_skin_status");
        click(find('.cursor-tile[data-pack="neon"]'));
        click(button("apply"));
        await settled();
        assert.deepEqual(notices, ["指针已设置，但 Windows 没有立即刷新，重新登录电脑后生效"]);
        await bridge.resolve("cursor_skin_status", status({ pack: "neon", active: true }));
        assert.equal(statusLine().textContent, "正在使用 霓虹");
        assert.equal(chosenTile().querySelector(".cursor-badge").textContent, "使用中");
    });

    test("a status that cannot be read clears the state and says so", async () => {
        open({ hold: ["cursor_skin_status"] });
        await bridge.resolve("cursor_skin_status", status({ pack: "jett" }));
        page.setVisible(true);
        await bridge.fail("cursor_skin_status", "无法读取鼠标指针设置");
        assert.ok(statusLine().classList.contains("is-unknown"));
        assert.equal(button("restore"), null);
        assert.deepEqual(notices, ["暂时无法读取指针状态"]);
    });

    test("in a plain browser no command is sent and apply and size are disabled", async () => {
        open({ native: false });
        await settled();
        click(button("apply"));
        click(button("size"));
        assert.deepEqual(bridge.calls, []);
        assert.deepEqual([button("apply").disabled, button("size").disabled], [true, true]);
        assert.equal(statusLine().textContent, "在 Windows 客户端中换上");
    });

    test("the size button opens the pointer settings and says when it cannot", async () => {
        open();
        await settled();
        bridge.reject("diagnostics_open_settings", "Command diagnostics_open_settings not found");
        click(button("size"));
        await settled();
        assert.deepEqual(bridge.named("diagnostics_open_settings")[0].args, { section: "mouse-pointer" });
        assert.deepEqual(notices, ["暂时无法打开 Windows 设置"]);
    });

    test("keys on a tile move the choice within the list and take the focus along", async () => {
        open();
        await settled();
        const moves = [["End", "raze"], ["ArrowRight", "raze"], ["ArrowLeft", "yoru"], ["Home", "clove"],
            ["ArrowUp", "clove"], ["ArrowDown", "hush"], ["Enter", "hush"]];
        for (const [key, pack] of moves) {
            press(chosenTile(), key);
            assert.equal(chosenTile().dataset.pack, pack, key);
            assert.equal(dom.window.document.activeElement, chosenTile(), key);
        }
    });

    test("canvases animate from the atlas and are drawn only when their cell changes", async () => {
        open();
        await settled();
        const arrow = find('.cursor-preview canvas[data-role="Arrow"]');
        const stillTile = find('.cursor-tile[data-pack="sage"] canvas');
        assert.equal(cellsDrawn(arrow).length, 0, "nothing before the atlas has loaded");
        assert.ok(images.every((image) => /^assets\/cursors\/[a-z]+\.png$/.test(image.src)));
        loadAtlases();
        assert.deepEqual([cellsDrawn(arrow), cellsDrawn(stillTile)], [[0], [0]]);
        assert.equal(browserStandIns.frames.size, 1);
        clock += 100;
        await runFrames();
        clock += 100;
        await runFrames();
        assert.deepEqual([cellsDrawn(arrow), cellsDrawn(stillTile)], [[0, 1], [0]]);
        assert.equal(browserStandIns.frames.size, 1, "one loop");
        page.setVisible(false);
        assert.equal(browserStandIns.frames.size, 0);
    });

    test("with reduced motion no frame is requested and every canvas shows its first cell", async () => {
        dom.window.document.documentElement.setAttribute("data-motion", "off");
        open();
        await settled();
        loadAtlases();
        assert.equal(browserStandIns.frames.size, 0);
        const wait = find('.cursor-preview canvas[data-role="Wait"]');
        assert.deepEqual(cellsDrawn(wait), [72]);
    });

    test("after destroy a late reply is dropped and the host is empty", async () => {
        open({ hold: ["cursor_skin_status"] });
        page.destroy();
        await bridge.fail("cursor_skin_status", "无法读取鼠标指针设置");
        assert.equal(host.childElementCount, 0);
        assert.deepEqual(notices, []);
        page = null;
    });
});
