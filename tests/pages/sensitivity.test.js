// The sensitivity converter: its arithmetic and formatting, the model of one input, and the page
// controller against a fake invoke, with mocked timers.
import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, mock, test} from "node:test";

import {setLocale} from "../../src-ui/i18n/i18n.js";
import {
    convertToAll,
    parseSensitivity,
    roundForGame,
    SENSITIVITY_GAMES,
} from "../../src-ui/sensitivity/sensitivity-conversion.js";
import {
    converterModel,
    createSensitivityConverter,
    formatCentimetres,
    formatDrift,
    formatExact,
    formatSetting,
    parseDpi,
} from "../../src-ui/sensitivity/sensitivity-converter.js";
import {clickAcross} from "./support/pointer.js";

const KEY = "kavrion.desktop.sensitivity.v1.";
const HOSTILE = `<img src=x onerror="window.injected=true">`;

function row(model, id) {
    return model.rows.find((candidate) => candidate.id === id);
}

describe("conversion", () => {
    test("the worked example, to the digit", () => {
        const model = converterModel({ game: "valorant", value: "0.4", dpi: "800" });
        assert.equal(formatCentimetres(model.cm), "40.8");
        assert.equal(model.edpi, 320);
        const shown = Object.fromEntries(model.rows.map((each) => [
            each.id, [formatSetting(each.id, each.setting), formatExact(each.exact), formatDrift(each.driftPercent)],
        ]));
        assert.deepEqual(shown, {
            "cs2": ["1.273", "1.27273", "≈ 0%"],
            "delta-force": ["1.27", "1.27273", "+0.2%"],
            "apex": ["1.27", "1.27273", "+0.2%"],
            "overwatch-2": ["4.24", "4.24242", "+0.1%"],
            "call-of-duty": ["4.24", "4.24242", "+0.1%"],
            "marvel-rivals": ["1.6", "1.60431", "+0.3%"],
            "rainbow-six-siege": ["5", "4.88692", "\u22122.3%"],
        });
        assert.equal(row(model, "rainbow-six-siege").integer, true);
        assert.ok(convertToAll("valorant", "0.4", "800").every((each) => Math.abs(each.cmPer360 - 40.8214) < 1e-4));
    });

    test("sensitivity input is read by one rule", () => {
        const cases = [
            ["0,4", 0.4], [" 0，4 ", 0.4], [".5", 0.5], [0.4, 0.4], ["12", 12],
            ["abc", null], ["0", null], ["-1", null], ["1e3", null], ["5.", null], ["0.4.1", null],
            [0, null], [Number.NaN, null], [Number.POSITIVE_INFINITY, null], [null, null], ["", null],
        ];
        for (const [input, expected] of cases) {
            assert.equal(parseSensitivity(input), expected, JSON.stringify(input));
        }
    });

    test("settings round halves up, keep binary artefacts and stay within the game's range", () => {
        const cases = [
            ["apex", 0.125, 0.13], ["apex", 1.005, 1], ["rainbow-six-siege", 4.5, 5],
            ["valorant", 50, 10], ["rainbow-six-siege", 0.00384, 1], ["cs2", 0, null],
            ["cs2", Number.NaN, null], ["nope", 1, null],
        ];
        for (const [game, value, expected] of cases) {
            assert.equal(roundForGame(game, value), expected, `${game} ${value}`);
        }
    });

    test("a conversion below the target's minimum is clamped and says so", () => {
        const clamped = row(converterModel({ game: "cs2", value: "0.001", dpi: "" }), "rainbow-six-siege");
        assert.equal(formatExact(clamped.exact), "0.00383972");
        assert.equal(clamped.setting, 1);
        assert.equal(clamped.clamped, "min");
        assert.ok(clamped.driftPercent < -99);
    });

    test("each format function", () => {
        assert.deepEqual(
            [formatSetting("apex", 1.6), formatSetting("rainbow-six-siege", 5), formatSetting("cs2", 1.25),
                formatSetting("nope", 1), formatSetting("cs2", Number.NaN)],
            ["1.6", "5", "1.25", "—", "—"]);
        assert.deepEqual([formatExact(1.272727272), formatExact(5), formatExact(Infinity)], ["1.27273", "5", "—"]);
        assert.deepEqual(
            [formatDrift(0.049), formatDrift(-0.049), formatDrift(0.26), formatDrift(-2.26), formatDrift(Number.NaN)],
            ["≈ 0%", "≈ 0%", "+0.3%", "\u22122.3%", "—"]);
        assert.deepEqual([formatCentimetres(40.82), formatCentimetres(123.4), formatCentimetres(null)],
            ["40.8", "123", "—"]);
        const dpiError = "DPI 需在 50 到 100000 之间";
        assert.deepEqual([" 800 ", "", "49", "1000000", "80a", "100000"].map(parseDpi), [
            { value: 800, error: "" }, { value: null, error: "" }, { value: null, error: dpiError },
            { value: null, error: dpiError }, { value: null, error: dpiError }, { value: 100000, error: "" },
        ]);
    });

    test("warnings: a value that is no number, and one outside the source game's range", () => {
        for (const value of ["abc", "0", "-1", "1e3", "5."]) {
            const model = converterModel({ game: "valorant", value, dpi: "" });
            assert.deepEqual(model.warning, { key: "请输入大于 0 的数字", params: {} }, value);
            assert.equal(model.ready, false);
            assert.ok(model.rows.every((each) => each.setting === null && each.exact === null));
        }
        const over = converterModel({ game: "valorant", value: "12", dpi: "" });
        assert.deepEqual(over.warning,
            { key: "超出 {game} 的可设置范围（{min}–{max}）", params: { game: "无畏契约", min: 0.001, max: 10 } });
        assert.equal(over.rows.length, SENSITIVITY_GAMES.length - 1);
        assert.ok(over.rows.every((each) => each.setting !== null));
        assert.equal(converterModel({ game: "valorant", value: "", dpi: "" }).warning, null);
    });
});

describe("the page", () => {
    let host;
    let notices;
    let calls;
    let answer;
    let page;

    function open({ native = true, user = { id: 7 } } = {}) {
        page = createSensitivityConverter(host, {
            native,
            invoke: (name, args) => {
                calls.push([name, args]);
                return answer();
            },
            notify: (text, params) => notices.push(params ? [text, params] : text),
            getUser: () => user,
        });
        page.setVisible(true);
        return page;
    }

    const field = (name) => host.querySelector(`[data-field="${name}"]`);
    const button = (action, game) =>
        host.querySelector(`[data-action="${action}"]${game ? `[data-game="${game}"]` : ""}`);
    const settingOf = (game) => host.querySelector(`.sensitivity-card[data-game="${game}"] .sensitivity-setting strong`)
        .textContent;
    const stored = (suffix = "account-7") => JSON.parse(dom.window.localStorage.getItem(KEY + suffix));

    function type(name, text) {
        field(name).value = text;
        field(name).dispatchEvent(new dom.window.Event("input", { bubbles: true }));
    }

    function click(element) {
        element.dispatchEvent(new dom.window.MouseEvent("click", { bubbles: true }));
    }

    beforeEach(() => {
        setLocale("zh-CN", { persist: false });
        dom.window.localStorage.clear();
        host = dom.window.document.createElement("section");
        dom.window.document.body.replaceChildren(host);
        notices = [];
        calls = [];
        answer = () => Promise.resolve(null);
        mock.timers.enable({ apis: ["setTimeout"] });
    });

    afterEach(() => {
        page?.destroy();
        page = null;
        mock.timers.reset();
    });

    test("typing replaces only what depends on the input and announces once typing pauses", () => {
        open();
        const input = field("value");
        input.focus();
        type("value", "0,4");
        assert.equal(field("value"), input, "the field is the same element");
        assert.equal(dom.window.document.activeElement, input);
        assert.equal(settingOf("cs2"), "1.273");
        assert.deepEqual(stored(), { game: "valorant", value: "0,4", dpi: "" });
        const status = host.querySelector('[data-part="status"]');
        mock.timers.tick(699);
        assert.equal(status.textContent, "");
        mock.timers.tick(1);
        assert.equal(status.textContent, "已换算 7 款游戏");
        type("value", "0.4000000000001");
        assert.equal(field("value").value, "0.4000000000");
        const warning = host.querySelector('[data-part="warning"]');
        type("dpi", "1234567");
        assert.equal(field("dpi").value, "123456");
        assert.equal(warning.textContent, "DPI 需在 50 到 100000 之间");
        type("dpi", "800");
        assert.equal(warning.hidden, true);
        assert.equal(host.querySelector(".sensitivity-feel strong").textContent, "40.8cm");
    });

    test("the input is kept per account and read back by one rule", () => {
        dom.window.localStorage.setItem(KEY + "account-42", JSON.stringify({ game: "nope", value: 5, dpi: "800" }));
        dom.window.localStorage.setItem(KEY + "guest", JSON.stringify({ game: "cs2", value: "1", dpi: "" }));
        const cases = [
            [{ id: 42 }, "valorant", "", "800"], [{ id: "42" }, "cs2", "1", ""], [{ id: -1 }, "cs2", "1", ""],
            [null, "cs2", "1", ""],
        ];
        for (const [user, game, value, dpi] of cases) {
            open({ user });
            assert.deepEqual([field("game").value, field("value").value, field("dpi").value], [game, value, dpi],
                JSON.stringify(user));
            page.destroy();
        }
    });

    test("a saved sensitivity and DPI are taken over as Valorant's", async () => {
        dom.window.localStorage.setItem(KEY + "account-7", JSON.stringify({ game: "cs2", value: "1", dpi: "" }));
        open();
        answer = () => Promise.resolve({ dpi: 1600, sensitivity: 0.35, source: "saved-training", reason: null });
        click(button("import"));
        assert.equal(button("import").getAttribute("aria-busy"), "true");
        await mock.timers.tick(0);
        await Promise.resolve();
        assert.deepEqual(calls, [["diagnostics_training_preferences", {}]]);
        assert.deepEqual(stored(), { game: "valorant", value: "0.35", dpi: "1600" });
        assert.deepEqual([field("game").value, field("value").value, field("dpi").value], ["valorant", "0.35", "1600"]);
        assert.deepEqual(notices, ["已读取训练场设置"]);
        assert.equal(button("import").hasAttribute("aria-busy"), false);
    });

    test("every other answer leaves the input and tells why", async () => {
        const cases = [
            ["a reason", () => Promise.resolve({ dpi: null, sensitivity: null, source: "unavailable",
                reason: "打开客户端训练场后可读取已保存设置" }), "打开客户端训练场后可读取已保存设置"],
            ["a DPI without a sensitivity", () => Promise.resolve({ dpi: 1600, sensitivity: null,
                source: "saved-training", reason: null }), "还没有保存过训练参数，可手动填写"],
            ["a rejection", () => Promise.reject("训练参数仍在读取，请稍后重试"), "暂时无法读取训练参数，可手动填写"],
            ["a hostile reason", () => Promise.resolve({ source: "unavailable", reason: HOSTILE }), HOSTILE],
        ];
        for (const [name, reply, notice] of cases) {
            dom.window.localStorage.setItem(KEY + "account-7", JSON.stringify({ game: "cs2", value: "1", dpi: "" }));
            notices = [];
            open();
            answer = reply;
            click(button("import"));
            await new Promise((resolve) => setImmediate(resolve));
            assert.deepEqual(notices, [notice], name);
            assert.deepEqual(stored(), { game: "cs2", value: "1", dpi: "" }, name);
            assert.equal(host.querySelector("img"), null, name);
            assert.equal(dom.window.injected, undefined, name);
            page.destroy();
        }
        notices = [];
        open({ native: false });
        click(button("import"));
        assert.deepEqual(notices, ["在 Windows 客户端中可用"]);
    });

    test("a double click starts one read, and a late answer after destroy is dropped", async () => {
        open();
        let release;
        answer = () => new Promise((resolve) => { release = resolve; });
        click(button("import"));
        click(button("import"));
        assert.equal(calls.length, 1);
        page.destroy();
        release({ dpi: 800, sensitivity: 0.5, source: "saved-training", reason: null });
        await new Promise((resolve) => setImmediate(resolve));
        assert.deepEqual(notices, []);
        assert.equal(dom.window.localStorage.getItem(KEY + "account-7"), null);
        assert.equal(host.childElementCount, 0);
        page = null;
    });

    test("a press on a swap button and its release around a redraw still swap", async () => {
        Object.defineProperty(dom.window.navigator, "clipboard", {
            configurable: true,
            value: { writeText: () => Promise.resolve() },
        });
        const nextTask = () => new Promise((resolve) => setImmediate(resolve));
        let answerRead = null;
        const cases = [
            {
                name: "the copied mark ends",
                before: async () => {
                    click(button("copy", "apex"));
                    await nextTask();
                },
                redraw: () => mock.timers.tick(1600),
            },
            { name: "a language change", redraw: () => setLocale("en", { persist: false }) },
            {
                name: "the training read's answer",
                before: () => {
                    answer = () => new Promise((resolve) => { answerRead = resolve; });
                    click(button("import"));
                },
                redraw: () => {
                    answerRead(null);
                    return nextTask();
                },
            },
        ];
        for (const { name, before, redraw } of cases) {
            dom.window.localStorage.setItem(KEY + "account-7", JSON.stringify({ game: "valorant", value: "0.4" }));
            open();
            await before?.();
            const swap = () => button("swap", "cs2");
            const pressed = swap();
            const clicked = await clickAcross(swap, redraw, async () => {
                mock.timers.tick(0);
                await nextTask();
            });
            assert.equal(clicked, true, name);
            assert.notEqual(swap(), pressed, `${name}: redrawn once released`);
            assert.equal(stored().game, "cs2", name);
            page.destroy();
            setLocale("zh-CN", { persist: false });
        }
    });

    test("copying shows the copied state for 1,600 ms; swapping makes that game the source", async () => {
        const written = [];
        let refuse = false;
        Object.defineProperty(dom.window.navigator, "clipboard", {
            configurable: true,
            value: { writeText: (text) => refuse ? Promise.reject(new Error("no")) : (written.push(text), Promise.resolve()) },
        });
        dom.window.localStorage.setItem(KEY + "account-7", JSON.stringify({ game: "valorant", value: "0.4", dpi: "" }));
        open();
        click(button("copy", "apex"));
        await new Promise((resolve) => setImmediate(resolve));
        assert.deepEqual(written, ["1.27"]);
        assert.deepEqual(notices, [["已复制 {game} 灵敏度 {value}", { game: "Apex 英雄", value: "1.27" }]]);
        assert.ok(button("copy", "apex").hasAttribute("data-copied"));
        mock.timers.tick(1600);
        assert.equal(button("copy", "apex").hasAttribute("data-copied"), false);
        refuse = true;
        click(button("copy", "apex"));
        await new Promise((resolve) => setImmediate(resolve));
        assert.equal(notices.at(-1), "暂时无法复制，请手动填写");

        click(button("swap", "cs2"));
        assert.deepEqual(stored(), { game: "cs2", value: "1.273", dpi: "" });
        assert.equal(dom.window.document.activeElement, field("value"));
        assert.equal(settingOf("valorant"), "0.4");
        type("value", "abc");
        assert.equal(button("copy", "valorant"), null);
        assert.equal(button("swap", "valorant").disabled, true);
    });
});
