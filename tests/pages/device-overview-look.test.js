// The hardware overview and the desktop card in chromium, drawn by the page's modules from fixture
// replies: both themes and two languages, the loading and failure forms, and the sweep line's motion.
// Set KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, describe, test} from "node:test";
import {setWindow, usePage, WINDOW_DEFAULTS} from "./support/browser.js";

const frame = usePage("/device-overview.html");
const shots = process.env.KAVRION_PAGE_SHOTS;

before(async () => {
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
});

const DEFAULT_VIEW = {
    ...WINDOW_DEFAULTS,
    run: "idle",
    inventory: "ready",
    preview: "ready",
    compact: false
};

// Puts the fixture in one view; anything not given returns to the default.
async function show(changes = {}) {
    const view = {...DEFAULT_VIEW, ...changes };
    await setWindow(frame.page, view);
    await frame.page.evaluate(async (wanted) => {
        document.querySelector(".device-diagnostics").setAttribute("data-run", wanted.run);
        await window.showOverview(wanted);
    }, view);
}

async function render(name) {
    if (shots) {
        await frame.page.screenshot({ path: path.join(shots, `${name}.png`), fullPage: true });
    }
}

// Where things are drawn, and whether any text runs out of its box.
function layout() {
    return frame.page.evaluate(() => {
        const rect = (element) => element.getBoundingClientRect();
        const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
        const screen = document.querySelector(".desktop-card-screen");
        const cards = [...document.querySelectorAll(".device-card")];
        const image = document.querySelector(".desktop-card-image");
        return {
            cards: cards.length,
            cardsClearOfMonitor: cards.every((card) => !overlaps(rect(card), rect(screen))),
            cardsInside:
                cards.every((card) => rect(card).right <= rect(document.querySelector(".device-overview")).right),
            overflowing: [
                ...document.querySelectorAll(".device-card :is(h3, p), .desktop-card-identity span")
            ].filter((element) => element.scrollWidth > element.clientWidth
                         + 1).map((element) => element.textContent),
            screenRatio: rect(screen).width / rect(screen).height,
            imageShown: image ? image.complete && image.naturalWidth === 480 && rect(image).width > 0 : null,
            lang: document.documentElement.lang,
        };
    });
}

describe("the overview", () => {
    for (const theme of ["dark", "light"]) {
        for (const lang of ["zh-CN", "en"]) {
            test(`${theme}, ${lang}: six cards around the monitor with the wallpaper`, async () => {
                await show({ theme, lang });
                const shape = await layout();
                assert.deepEqual({...shape, screenRatio: undefined }, {
                    cards: 6,
                    cardsClearOfMonitor: true,
                    cardsInside: true,
                    overflowing: [],
                    screenRatio: undefined,
                    imageShown: true,
                    lang,
                });
                assert.ok(shape.screenRatio > 1.5 && shape.screenRatio < 1.9, `screen ${shape.screenRatio}`);
                await render(`device-overview-${theme}-${lang}`);
            });
        }
    }

    const forms = [
        { name: "loading", view: { inventory: "loading", preview: "loading" } },
        {
            name: "partial-unavailable",
            view: { theme: "light", lang: "en", inventory: "partial", preview: "unavailable" },
            notes: 6
        },
        { name: "error", view: { inventory: "error", preview: "unavailable", lang: "en" } },
        { name: "compact-narrow", view: { width: 980, height: 700, compact: true, theme: "light" } },
    ];
    for (const { name, view, notes = 0 } of forms) {
        test(`${name}: nothing runs out of its box`, async () => {
            await show(view);
            const shape = await layout();
            assert.deepEqual(
                [shape.cards, shape.cardsClearOfMonitor, shape.cardsInside, shape.overflowing], [6, true, true, []]);
            const shown = await frame.page.evaluate(() => {
                const details = document.querySelector(".device-overview-issues");
                if (details) {
                    details.open = true;
                }
                return [...document.querySelectorAll(".device-overview-issues li")]
                    .filter((item) => item.offsetHeight > 0)
                    .length;
            });
            assert.equal(shown, notes, "notes shown once opened");
            await render(`device-overview-${name}`);
        });
    }

    test("the two themes draw the cards on their own surfaces", async () => {
        const colours = {};
        for (const theme of ["dark", "light"]) {
            await show({ theme });
            colours[theme] = await frame.page.$eval(".device-card", (card) => getComputedStyle(card).backgroundColor);
        }
        assert.deepEqual(colours, { dark: "rgb(23, 25, 27)", light: "rgb(245, 246, 247)" });
    });
});

// Chinese, Japanese and Korean lines may break after any character: the screen's short texts are laid
// out at every width a window gives them, and none ends with one character alone on its last line.
test("the screen's texts in CJK never leave one character alone on their last line", async () => {
    const alone = {};
    for (const lang of ["zh-CN", "zh-TW", "ja", "ko"]) {
        for (const preview of ["loading", "unavailable"]) {
            await show({ lang, preview });
            alone[`${lang} ${preview}`] = await frame.page.evaluate(() => {
                const found = [];
                for (const text of document.querySelectorAll(".desktop-card-placeholder :is(strong, span)")) {
                    text.style.display = "block";
                    for (let width = 120; width <= 420; width += 2) {
                        text.style.width = `${width}px`;
                        const tops = [...text.textContent].map((_, index) => {
                            const range = document.createRange();
                            range.setStart(text.firstChild, index);
                            range.setEnd(text.firstChild, index + 1);
                            return Math.round(range.getBoundingClientRect().top);
                        });
                        if (new Set(tops).size > 1 && tops.filter((top) => top === tops.at(-1)).length === 1) {
                            found.push(`${text.textContent} at ${width}px`);
                        }
                    }
                }
                return found;
            });
        }
    }
    assert.deepEqual(Object.values(alone).flat(), []);
});

describe("the sweep line", () => {
    // The sweep's display and its running animations, and every animation still running in the panel.
    function sweep() {
        return frame.page.evaluate(() => {
            const line = document.querySelector(".desktop-card-sweep");
            const timing = line.getAnimations().map((animation) => ({
                name: animation.animationName,
                ...animation.effect.getTiming(),
            }));
            const panel = document.querySelector(".device-diagnostics");
            const running = document.getAnimations().filter((animation) => panel.contains(animation.effect.target));
            return {
                display: getComputedStyle(line).display,
                animations:
                    timing.map(({ name, duration, easing, iterations }) => ({ name, duration, easing, iterations })),
                panelAnimations: running.length,
            };
        });
    }

    test("crosses the screen once every 4.8 s while a run samples", async () => {
        await show({ run: "running" });
        assert.deepEqual(await sweep(), {
            display: "block",
            animations: [{ name: "device-sweep", duration: 4800, easing: "linear", iterations: Infinity }],
            panelAnimations: 1,
        });
        const left = () => frame.page.$eval(".desktop-card-sweep", (line) => line.getBoundingClientRect().left);
        const first = await left();
        await frame.page.waitForFunction(
            (start) => document.querySelector(".desktop-card-sweep").getBoundingClientRect().left !== start, first,
            { timeout: 20000 });
        await render("device-overview-sweep");
    });

    const still = [
        { name: "no run", view: { run: "idle" } },
        { name: "a finished run", view: { run: "done" } },
        { name: "motion off", view: { run: "running", motion: "off", inventory: "loading" } },
        {
            name: "the system asks for reduced motion",
            view: { run: "running", reducedMotion: "reduce", inventory: "loading" }
        },
    ];
    for (const { name, view } of still) {
        test(`${name}: hidden, and nothing in the panel moves while motion is off`, async () => {
            await show(view);
            const seen = await sweep();
            assert.equal(seen.display, "none");
            assert.deepEqual(seen.animations, []);
            if (view.inventory === "loading") {
                assert.equal(seen.panelAnimations, 0, "the skeletons stand still too");
            }
        });
    }

    test("the skeletons pulse while motion is on", async () => {
        await show({ inventory: "loading" });
        assert.equal((await sweep()).panelAnimations, 12);
    });
});
