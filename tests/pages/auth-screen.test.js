// The sign-in screen in chromium, on a fixture of the main window with a fake script bridge: every
// view at the smallest and the default window size in both themes, the title bar over the art, the
// opening, the scene clip, reduced motion, and the layout work done in script. Set KAVRION_PAGE_SHOTS
// to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, describe, test} from "node:test";
import {computed, usePage} from "./support/browser.js";

const frame = usePage("/auth.html?mode=login");
const shots = process.env.KAVRION_PAGE_SHOTS;
const TITLE_BAR = 48;
const BOTTOM_LINE = 56;
// Long enough for the opening and one pass of the clip on a busy machine.
const OPENING_DEADLINE_MS = 60000;

// Mounts a fresh gate as the page frame would, in a named view.
function showView(page, view) {
    return page.evaluate((name) => {
        const [mode, state] = name.split(":");
        const options = state === "retry" ? {
            mode,
            canRetry: true,
            notice: "暂时无法确认登录状态，请重试确认，无需重新输入密码",
            error: "暂时找不到可用连接，请稍后重试",
        }
                                          : { mode };
        window.gate.mount(options);
        if (state === "step2") {
            document.querySelector("[name=nickname]").value = "烟雾弹老师";
            document.querySelector("[name=email]").value = "player@kavrion.example";
            document.querySelector(".auth-card form").requestSubmit();
        }
        if (state === "errors") {
            document.querySelector(".auth-card form").requestSubmit();
        }
        // A view change moves the card from its old size; the geometry is read where it settles.
        const card = document.querySelector(".auth-gate > .auth-stage .auth-card");
        const moves = card.getAnimations({ subtree: true })
                          .filter((motion) => motion.effect.getTiming().iterations !== Infinity);
        return Promise.all(moves.map((motion) => motion.finished));
    }, view);
}

// Sets the window and the root's attributes once the opening of the page's load has ended.
async function setWindow(
    page, { width = 1440, height = 940, theme = "dark", motion = "on", reduced = "no-preference" } = {}) {
    await page.waitForFunction(() => !document.documentElement.hasAttribute("data-auth-opening"));
    await page.setViewportSize({ width, height });
    await page.emulateMedia({ reducedMotion: reduced });
    await page.evaluate(([themeName, motionName]) => {
        document.documentElement.setAttribute("data-theme", themeName);
        document.documentElement.setAttribute("data-motion", motionName);
        window.dispatchEvent(new Event("resize"));
    }, [theme, motion]);
}

function geometry(page) {
    return page.evaluate(() => {
        const rect = (selector) => document.querySelector(selector)?.getBoundingClientRect().toJSON() ?? null;
        const scroller = document.scrollingElement;
        const column = document.querySelector(".auth-gate > .auth-stage .auth-column");
        return {
            card: rect(".auth-gate > .auth-stage .auth-card"),
            heading: rect(".auth-gate > .auth-stage .auth-heading h1"),
            titleLines:
                [...document.querySelectorAll(".scene-line")].map((line) => line.getBoundingClientRect().toJSON()),
            bottom: rect(".auth-bottom"),
            loginCard: parseFloat(
                getComputedStyle(document.getElementById("auth-host")).getPropertyValue("--auth-login-card")),
            page: [scroller.scrollWidth, scroller.scrollHeight],
            columnScrolls: column.scrollHeight > column.clientHeight,
            scrollbar: getComputedStyle(column).scrollbarWidth,
        };
    });
}

describe("every view fits the window", () => {
    const views =
        ["login", "register", "register:step2", "verify", "forgot", "reset", "restore", "login:retry", "login:errors"];
    const sizes = [[980, 700], [1440, 940]];

    before(async () => {
        if (shots) {
            await mkdir(shots, { recursive: true });
        }
    });

    // The theme changes colours only; both are rendered when the renders are kept.
    for (const theme of shots ? ["dark", "light"] : ["dark"]) {
        for (const [width, height] of sizes) {
            test(`${theme} at ${width} × ${height}`, async () => {
                const { page } = frame;
                await setWindow(page, { width, height, theme });
                let cardTop = null;
                for (const view of views) {
                    await showView(page, view);
                    const shape = await geometry(page);
                    assert.deepEqual(shape.page, [width, height], `${view}: the window never scrolls`);
                    assert.ok(shape.card.top >= TITLE_BAR, `${view}: the card starts below the title bar`);
                    assert.ok(shape.card.bottom <= height - BOTTOM_LINE + 0.5,
                        `${view}: the card ends above the bottom line`);
                    assert.ok(shape.bottom.bottom <= height, `${view}: the bottom line is inside the window`);
                    assert.ok(shape.heading.right <= shape.card.right, `${view}: the heading fits the card`);
                    cardTop ??= shape.card.top;
                    assert.equal(shape.card.top, cardTop, `${view}: the card's top line stays`);
                    if (view === "login") {
                        const foot = shape.titleLines.at(-1).bottom;
                        assert.ok(
                            Math.abs(foot - shape.card.bottom) <= 12, `title foot ${foot}, card ${shape.card.bottom}`);
                        assert.ok(
                            shape.titleLines[0].left >= shape.card.right + 24, "the title stands beside the card");
                        assert.equal(Math.round(shape.card.height), shape.loginCard, "the login card is measured");
                    }
                    if (shape.columnScrolls) {
                        assert.equal(
                            shape.scrollbar, "thin", `${view}: only the inner column scrolls, with a thin bar`);
                    }
                    if (shots) {
                        const name = `auth-${view.replace(":", "-")}-${theme}-${width}x${height}.png`;
                        await page.screenshot({ path: path.join(shots, name) });
                    }
                }
            });
        }
    }
});

test("the title bar is a transparent strip with its caption buttons inside the resize edge", async () => {
    const { page } = frame;
    await setWindow(page);
    await showView(page, "login");
    const bar = await computed(page, ".desktop-titlebar", ["background-color", "border-bottom-width", "position"]);
    assert.deepEqual(
        bar, { "background-color": "rgba(0, 0, 0, 0)", "border-bottom-width": "0px", position: "absolute" });
    const buttons
        = await page.$$eval(".window-actions button", (list) => list.map((b) => b.getBoundingClientRect().toJSON()));
    for (const button of buttons) {
        assert.deepEqual([button.width, button.height, button.top], [46, 36, 6]);
    }
    assert.equal(1440 - buttons.at(-1).right, 6);
    const glyph = await computed(page, ".caption-glyph", ["width", "height", "stroke-width", "fill"]);
    assert.deepEqual(glyph, { width: "10px", height: "10px", "stroke-width": "1px", fill: "none" });
    const host = await page.$eval("#auth-host", (element) => element.getBoundingClientRect().toJSON());
    assert.deepEqual([host.top, host.height], [0, 940], "the stage takes the whole window");
});

test("the stage stays dark and only the card follows the theme", async () => {
    const { page } = frame;
    const colours = {};
    for (const theme of ["dark", "light"]) {
        await setWindow(page, { theme });
        await showView(page, "login");
        colours[theme] = {
            stage: (await computed(page, ".auth-gate", ["background-color"]))["background-color"],
            button: await computed(page, ".auth-card .primary", ["background-color", "color"]),
            mark: (await computed(page, ".auth-brand .brand-mark", ["fill"])).fill,
        };
    }
    assert.equal(colours.dark.stage, "rgb(15, 16, 19)");
    assert.equal(colours.light.stage, "rgb(15, 16, 19)");
    assert.deepEqual(colours.dark.button, { "background-color": "rgb(244, 234, 216)", color: "rgb(22, 24, 27)" });
    assert.deepEqual(colours.light.button, { "background-color": "rgb(32, 38, 45)", color: "rgb(255, 255, 255)" });
    assert.equal(colours.dark.mark, "rgb(216, 47, 70)");
});

test("reduced motion: the clip is not even displayed; the spinner pulses in place for the system only", async () => {
    const { page } = frame;
    const pulse = ["auth-pulse", "auth-pulse", "auth-pulse"];
    const still = ["none", "none", "none"];
    const cases = [
        { name: "system preference", motion: "on", reduced: "reduce", dots: pulse },
        { name: "motion switched off", motion: "off", reduced: "no-preference", dots: still },
        { name: "both", motion: "off", reduced: "reduce", dots: still },
    ];
    for (const { name, motion, reduced, dots: expected } of cases) {
        await setWindow(page, { motion, reduced });
        await showView(page, "login");
        await page.fill("[name=email]", "player@kavrion.example");
        await page.fill("[name=password]", "correct horse");
        await page.click(".auth-submit");
        assert.equal((await computed(page, ".scene-clip", ["display"])).display, "none", name);
        const dots
            = await page.$$eval(".auth-spinner i", (list) => list.map((dot) => getComputedStyle(dot).animationName));
        assert.deepEqual(dots, expected, name);
        const row = await page.$$eval(".auth-spinner i", (list) => list.map((dot) => dot.getBoundingClientRect().top));
        assert.ok(row.every((top) => top === row[0]), `${name}: the dots stand in a row`);
        assert.equal((await computed(page, ".auth-spinner", ["animation-name"]))["animation-name"], "none", name);
        await page.evaluate(() => window.fakeBridge.reject("请求超时，请检查网络后重试"));
        await page.waitForSelector(".auth-form-error:not(:empty)");
    }
    await setWindow(page);
    assert.notEqual((await computed(page, ".scene-clip", ["display"])).display, "none");
});

test("a language change measures the login card again and fits the heading", async () => {
    const { page } = frame;
    await setWindow(page, { width: 980, height: 700 });
    await showView(page, "login");
    const marker = () => page.$eval("#auth-host", (host) => host.getAttribute("data-login-card"));
    assert.equal(await marker(), "980x700:zh-CN");
    await page.evaluate(async () => (await import("/i18n/i18n.js")).setLocale("en", { persist: false }));
    assert.equal(await marker(), "980x700:en");
    assert.equal(await page.$eval(".auth-card h1", (h1) => h1.textContent), "Sign in to KAVRION");

    await page.evaluate(() => document.querySelector(".auth-gate").style.setProperty("--auth-title-size", "44px"));
    await page.evaluate(() => window.dispatchEvent(new Event("resize")));
    const title = await page.$eval(".auth-card h1", (h1) => ({
        scale: Number(h1.style.getPropertyValue("--auth-title-scale")),
        wraps: h1.hasAttribute("data-wrap"),
        fits: h1.scrollWidth <= h1.clientWidth,
    }));
    assert.ok(title.scale >= 0.82 && title.scale < 1, `scale ${title.scale}`);
    assert.ok(title.fits || title.wraps);
    await page.evaluate(async () => {
        document.querySelector(".auth-gate").style.removeProperty("--auth-title-size");
        (await import("/i18n/i18n.js")).setLocale("zh-CN", { persist: false });
    });
});

// The opening gives up waiting for the window after a while; the page's clock stands still until the
// test has said the window is ready, so a slow machine cannot pass that limit before the test looks.
describe("the opening", () => {
    test("waits for the window, then runs once; a render in the middle joins the running entrance", async () => {
        const { page } = frame;
        await setWindow(page);
        await page.clock.install();
        await page.clock.pauseAt(Date.now() + 1000);
        await page.goto("https://oriel.localhost/auth.html?mode=restore&ready=manual", { waitUntil: "load" });
        const held = await page.evaluate(() => ({
            state: document.documentElement.getAttribute("data-auth-opening"),
            opacity: getComputedStyle(document.querySelector(".auth-card")).opacity,
        }));
        assert.deepEqual(held, { state: "wait", opacity: "0" }, "held at its start");
        // The saved-session check ends as the entrance starts: the page frame mounts a new controller.
        await page.evaluate(() => {
            const root = document.documentElement;
            const observer = new MutationObserver(() => {
                if (root.getAttribute("data-auth-opening") === "run") {
                    observer.disconnect();
                    const startTime = document.querySelector(".auth-card").getAnimations()[0]?.startTime ?? null;
                    window.gate.mount({ mode: "login" });
                    const card = document.querySelector(".auth-card");
                    window.openingSeen
                        = { start: startTime, joined: card.getAnimations().map((animation) => animation.startTime) };
                }
            });
            observer.observe(root, { attributes: true, attributeFilter: ["data-auth-opening"] });
            window.gate.ready();
        });
        await page.clock.resume();
        const seen = await page.waitForFunction(() => window.openingSeen, null, { timeout: OPENING_DEADLINE_MS });
        const { start, joined } = await seen.jsonValue();
        assert.ok(start !== null && joined.length > 0 && joined.every((time) => time === start),
            `${joined} against ${start}`);
        await page.waitForFunction(
            () => !document.documentElement.hasAttribute("data-auth-opening"), null, { timeout: OPENING_DEADLINE_MS });
        assert.equal((await computed(page, ".auth-card", ["opacity"])).opacity, "1");
    });

    test("then the clip plays one pass and rests on the poster's frame", async () => {
        const { page } = frame;
        const rest = await page.waitForFunction(() => {
            const clip = document.querySelector(".scene-clip");
            return clip.currentTime >= 2.65 && clip.paused && !clip.classList.contains("is-shown") && clip.currentTime;
        }, null, { timeout: OPENING_DEADLINE_MS });
        assert.ok((await rest.jsonValue()) < 3.01);
        await page.click(".auth-motion");
        await page.click(".auth-motion");
        await page.waitForFunction(() => {
            const clip = document.querySelector(".scene-clip");
            return clip.classList.contains("is-shown") || clip.currentTime < 2.65;
        });
    });
});
