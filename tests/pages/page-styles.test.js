// Themes, motion, language rules and shared components of the main window's style sheets, read
// from chromium's computed styles on the frame fixture.
import assert from "node:assert/strict";
import {before, describe, test} from "node:test";
import {computed, setFrame, useFrame} from "./support/browser.js";

const frame = useFrame();

const DARK = {background: "rgb(23, 25, 27)", accent: "rgb(255, 88, 104)", scheme: "dark"};
const LIGHT = {background: "rgb(245, 246, 247)", accent: "rgb(216, 47, 70)", scheme: "light"};
const PRIMARY_FILL = "rgb(216, 47, 70)";

describe("themes", () => {
    const cases = [
        {name: "light", theme: "light", expected: LIGHT},
        {name: "dark", theme: "dark", expected: DARK},
        {name: "empty value", theme: "", expected: DARK},
        {name: "unknown value", theme: "sepia", expected: DARK},
    ];
    for (const {name, theme, expected} of cases) {
        test(name, async () => {
            await setFrame(frame.page, {theme});
            const body = await computed(frame.page, "body", ["background-color", "color-scheme"]);
            assert.equal(body["background-color"], expected.background);
            assert.equal(body["color-scheme"], expected.scheme);
            const current = await computed(frame.page, ".desktop-sidebar [aria-current='page'] .icon", ["color"]);
            assert.equal(current.color, expected.accent, "current item's icon");
            const marker = await computed(frame.page, ".desktop-sidebar [aria-current='page']", ["background-color"], "::before");
            assert.equal(marker["background-color"], expected.accent, "current item's bar");
            const primary = await computed(frame.page, ".task-empty .primary", ["background-color", "color"]);
            assert.deepEqual(primary, {"background-color": PRIMARY_FILL, color: "rgb(255, 255, 255)"});
        });
    }

    test("the switch and the chosen segment take the accent and the raised surface", async () => {
        await setFrame(frame.page, {theme: "light", panel: "panel-settings"});
        const on = await computed(frame.page, ".switch[aria-checked='true']", ["background-color"]);
        const off = await computed(frame.page, ".switch[aria-checked='false']", ["background-color"]);
        assert.equal(on["background-color"], LIGHT.accent);
        assert.equal(off["background-color"], "rgb(171, 181, 193)");
        const knob = await computed(frame.page, ".switch[aria-checked='true']", ["transform"], "::before");
        assert.equal(knob.transform, "matrix(1, 0, 0, 1, 18, 0)");
        const pressed = await computed(frame.page, ".segmented [aria-pressed='true']", ["background-color"]);
        assert.equal(pressed["background-color"], "rgb(237, 240, 243)");
    });

    test("a reported problem stays in the accent inside the muted row text", async () => {
        await setFrame(frame.page, {panel: "panel-settings"});
        const warning = await computed(frame.page, ".settings-warning", ["color"]);
        assert.equal(warning.color, DARK.accent);
    });
});

describe("motion", () => {
    // Shows the toast, opens the drawer and flips a switch, then counts what is still moving.
    async function runningAnimations() {
        return frame.page.evaluate(() => {
            document.getElementById("toast").classList.add("visible");
            document.querySelector(".desktop-layout").classList.add("menu-open");
            const toggle = document.querySelector(".switch");
            toggle.setAttribute("aria-checked", String(toggle.getAttribute("aria-checked") !== "true"));
            const spinner = document.createElement("span");
            spinner.className = "motion-probe";
            document.body.append(spinner);
            const running = document.getAnimations().map((animation) => animation.animationName ?? "transition");
            spinner.remove();
            return running;
        });
    }

    before(async () => {
        // A spinner as another page's sheet would draw it; the motion switches must stop it too.
        await frame.page.addStyleTag({content: ".motion-probe { animation: spin 0.7s linear infinite; }"});
    });

    test("moves when motion is on", async () => {
        await setFrame(frame.page, {width: 600, height: 800, panel: "panel-settings"});
        const running = await runningAnimations();
        assert.ok(running.includes("spin"), `spinner turns: ${running}`);
        assert.ok(running.filter((name) => name === "transition").length >= 3, `toast, drawer, knob: ${running}`);
    });

    const stopped = [
        {name: "data-motion off", motion: "off"},
        {name: "system asks for reduced motion", reducedMotion: "reduce"},
    ];
    for (const {name, ...state} of stopped) {
        test(`${name}: nothing moves`, async () => {
            await setFrame(frame.page, {width: 600, height: 800, panel: "panel-settings", ...state});
            assert.deepEqual(await runningAnimations(), []);
            const toast = await frame.page.$eval("#toast", (element) => ({
                opacity: getComputedStyle(element).opacity,
                bottom: innerHeight - element.getBoundingClientRect().bottom,
            }));
            assert.deepEqual(toast, {opacity: "1", bottom: 28}, "the toast is in place at once");
            const drawer = await frame.page.$eval(".desktop-sidebar", (element) => element.getBoundingClientRect().left);
            assert.equal(drawer, 0, "the drawer is open at once");
        });
    }
});

describe("language rules", () => {
    const stacks = [
        {lang: "zh-CN", stack: ["Segoe UI Variable Text", "Segoe UI", "Microsoft YaHei UI", "PingFang SC", "sans-serif"]},
        {lang: "zh-TW", stack: ["Segoe UI Variable Text", "Microsoft JhengHei UI", "PingFang TC", "sans-serif"]},
        {lang: "ja", stack: ["Segoe UI Variable Text", "Yu Gothic UI", "Yu Gothic", "Hiragino Kaku Gothic ProN", "sans-serif"]},
        {lang: "ko", stack: ["Segoe UI Variable Text", "Malgun Gothic", "Apple SD Gothic Neo", "sans-serif"]},
        {lang: "en", stack: ["Segoe UI Variable Text", "Segoe UI", "Arial", "sans-serif"]},
        {lang: "fr", stack: ["Segoe UI Variable Text", "Segoe UI", "Microsoft YaHei UI", "PingFang SC", "sans-serif"]},
    ];
    for (const {lang, stack} of stacks) {
        test(`font stack under ${lang}`, async () => {
            await setFrame(frame.page, {lang});
            for (const selector of ["body", ".desktop-root", ".desktop-language", ".desktop-command"]) {
                const {"font-family": family} = await computed(frame.page, selector, ["font-family"]);
                const families = family.split(",").map((name) => name.trim().replace(/^"|"$/g, ""));
                assert.deepEqual(families, stack, selector);
            }
        });
    }

    const labels = [
        {lang: "zh-CN", size: "13px", wrap: "nowrap"},
        {lang: "zh-TW", size: "13px", wrap: "nowrap"},
        {lang: "en", size: "12px", wrap: "normal"},
        {lang: "ko", size: "12px", wrap: "normal"},
        {lang: "ja", size: "12px", wrap: "normal"},
    ];
    for (const {lang, size, wrap} of labels) {
        test(`sidebar labels under ${lang}`, async () => {
            await setFrame(frame.page, {lang});
            const label = await computed(frame.page, ".desktop-sidebar [data-panel='sensitivity'] > span", [
                "font-size",
                "white-space",
            ]);
            assert.deepEqual(label, {"font-size": size, "white-space": wrap});
        });
    }

    test("the site-entry select is wider than the language select and stays inside its row", async () => {
        await setFrame(frame.page, {width: 980, height: 700, panel: "panel-settings"});
        const widths = await frame.page.evaluate(() => {
            const entry = document.querySelector(".workspace-entry select").getBoundingClientRect();
            const row = document.querySelector(".workspace-entry").closest(".settings-row").getBoundingClientRect();
            const language = document.querySelector(".desktop-titlebar select").getBoundingClientRect();
            return {entry: entry.width, entryRight: entry.right, rowRight: row.right, language: language.width};
        });
        assert.ok(widths.entry >= 200, `entry select ${widths.entry}`);
        assert.ok(widths.language <= 150, `language select ${widths.language}`);
        assert.ok(widths.entryRight <= widths.rowRight, "entry select inside its row");
    });
});

describe("components", () => {
    test("the hidden attribute wins over a class's display", async () => {
        await setFrame(frame.page, {width: 600, height: 800});
        const shown = await computed(frame.page, ".desktop-menu-button", ["display"]);
        assert.notEqual(shown.display, "none", "the menu button shows in the drawer layout");
        const hidden = await computed(frame.page, ".tool-back", ["display"]);
        assert.equal(hidden.display, "none");
    });

    test("the search dialog sits 13 % down, 9 % up to 600 px wide, and keeps 16 px from the edges", async () => {
        const cases = [
            {width: 1440, height: 940, dialogWidth: 650, top: 0.13},
            {width: 620, height: 700, dialogWidth: 588, top: 0.13},
            {width: 600, height: 800, dialogWidth: 568, top: 0.09},
        ];
        for (const {width, height, dialogWidth, top} of cases) {
            await setFrame(frame.page, {width, height});
            const rect = await frame.page.evaluate(() => {
                const dialog = document.getElementById("search-dialog");
                dialog.showModal();
                return dialog.getBoundingClientRect().toJSON();
            });
            const label = `${width} × ${height}`;
            assert.equal(rect.width, dialogWidth, label);
            assert.equal(rect.left, (width - dialogWidth) / 2, label);
            assert.ok(Math.abs(rect.top - height * top) < 0.5, `${label}: top ${rect.top}`);
            assert.ok(rect.height <= height * 0.78 + 0.5, label);
        }
        const compact = await computed(frame.page, ".search-result-type", ["display"]);
        assert.equal(compact.display, "none", "type labels hidden up to 600 px");
    });

    test("the toast rests 28 px above the bottom, centred, above the content but below the grips", async () => {
        await setFrame(frame.page, {width: 980, height: 700, motion: "off"});
        const placed = await frame.page.evaluate(() => {
            const toast = document.getElementById("toast");
            toast.classList.add("visible");
            const rect = toast.getBoundingClientRect();
            return {
                bottom: innerHeight - rect.bottom,
                centre: rect.left + rect.width / 2,
                toast: Number(getComputedStyle(toast).zIndex),
                grips: Number(getComputedStyle(document.querySelector(".resize-grips")).zIndex),
            };
        });
        assert.deepEqual(placed, {bottom: 28, centre: 490, toast: 1000, grips: 10000});
    });

    test("resize grips hug the window's edges and corners with their cursors", async () => {
        await setFrame(frame.page, {width: 980, height: 700});
        const grips = await frame.page.$$eval(".resize-grip", (elements) =>
            elements.map((element) => {
                const rect = element.getBoundingClientRect();
                const style = getComputedStyle(element);
                return {
                    direction: element.dataset.resize,
                    rect: [rect.left, rect.top, rect.width, rect.height],
                    cursor: style.cursor,
                    touch: style.touchAction,
                };
            }));
        assert.deepEqual(grips, [
            {direction: "n", rect: [10, 0, 960, 6], cursor: "n-resize", touch: "none"},
            {direction: "ne", rect: [968, 0, 12, 12], cursor: "ne-resize", touch: "none"},
            {direction: "e", rect: [974, 10, 6, 680], cursor: "e-resize", touch: "none"},
            {direction: "se", rect: [968, 688, 12, 12], cursor: "se-resize", touch: "none"},
            {direction: "s", rect: [10, 694, 960, 6], cursor: "s-resize", touch: "none"},
            {direction: "sw", rect: [0, 688, 12, 12], cursor: "sw-resize", touch: "none"},
            {direction: "w", rect: [0, 10, 6, 680], cursor: "w-resize", touch: "none"},
            {direction: "nw", rect: [0, 0, 12, 12], cursor: "nw-resize", touch: "none"},
        ]);
        const layer = await computed(frame.page, ".resize-grips", ["pointer-events"]);
        assert.equal(layer["pointer-events"], "none");
    });

    test("a hovered row's long title stops short of the actions, whatever the window's width", async () => {
        for (const width of [1440, 1100, 780]) {
            await setFrame(frame.page, {width, height: 940});
            await frame.page.$eval("#panel-home .task-row strong", (title) => {
                title.textContent = "A 大烟雾 · 从 T 出生点起跳一直到对面长廊尽头再往回看的很长很长很长很长很长的标题";
            });
            await frame.page.hover("#panel-home .task-row");
            const [titleRight, pinLeft] = await frame.page.$eval("#panel-home .task-row", (row) => [
                row.querySelector("strong").getBoundingClientRect().right,
                row.querySelector(".task-pin").getBoundingClientRect().left,
            ]);
            assert.ok(titleRight <= pinLeft, `${width}: the title ends at ${titleRight}, the pin starts at ${pinLeft}`);
        }
    });

    test("the home tabs keep their labels on one line in every language", async () => {
        const texts = {
            en: ["Recently opened", "Saved lineups", "This account's history on this computer"],
            ja: ["最近開いた項目", "お気に入りの定点", "このアカウントのこの PC での記録"],
        };
        for (const [lang, [recent, favorites, note]] of Object.entries(texts)) {
            await setFrame(frame.page, {width: 980, height: 700, lang});
            const lines = await frame.page.$eval("#panel-home .task-section-bar", (bar, labels) => {
                const tabs = [...bar.querySelectorAll("[data-workbench-tab]")];
                tabs.forEach((tab, index) => { tab.firstChild.textContent = labels[index]; });
                bar.querySelector(".task-local-note").textContent = labels[2];
                return tabs.map((tab) => {
                    const range = document.createRange();
                    range.selectNodeContents(tab.firstChild);
                    return new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
                });
            }, [recent, favorites, note]);
            assert.deepEqual(lines, [1, 1], lang);
        }
    });
});
