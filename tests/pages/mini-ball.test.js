// The built assistant page in chromium: the ball's look at its three sizes, hovered and pressed, in
// the client (a fake script bridge, transparent around the ball) and in the browser preview. Set
// KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {after, before, describe, test} from "node:test";
import {chromium} from "playwright-core";
import {LAUNCH_ARGS, ORIGIN} from "./support/browser.js";
import {serveMiniBundle} from "./support/mini-bundle.js";

const shots = process.env.KAVRION_PAGE_SHOTS;

// The client's bridge as far as the ball needs it: the state, and subscriptions that never deliver.
function installBridge(settings) {
    const state = { settings, hotkeyError: null, autostartError: null, panelOpen: false, panelView: "home" };
    window.__KAVRION__ = {
        invoke: async (name) => (name === "mini_get_state" ? state : null),
        listen: async () => () => {},
    };
}

let browser;
before(async () => {
    browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: LAUNCH_ARGS });
});
after(() => browser?.close());

async function openBall({size, settings, native = true}) {
    const page = await browser.newPage({ viewport: size, deviceScaleFactor: 2 });
    await serveMiniBundle(page);
    await page.emulateMedia({ reducedMotion: "reduce" });
    if (native) {
        await page.addInitScript(installBridge, settings);
    }
    await page.goto(`${ORIGIN}/mini/index.html?window=ball`, { waitUntil: "load" });
    await page.waitForSelector(".ball");
    return page;
}

function look(page) {
    return page.evaluate(() => {
        const ball = document.querySelector(".ball");
        const mark = ball.querySelector(".brand-mark");
        const style = getComputedStyle(ball);
        const box = ball.getBoundingClientRect();
        const markBox = mark.getBoundingClientRect();
        return {
            box: [box.x, box.y, box.width, box.height],
            mark: [markBox.width, markBox.height],
            markFill: getComputedStyle(mark).fill,
            background: style.backgroundColor,
            opacity: style.opacity,
            radius: style.borderRadius,
            stage: getComputedStyle(document.querySelector(".ball-stage")).backgroundColor,
        };
    });
}

async function keep(page, name, options = {}) {
    if (shots) {
        await mkdir(shots, { recursive: true });
        await page.screenshot({ path: path.join(shots, `${name}.png`), ...options });
    }
}

describe("the ball in the client", () => {
    const sizes = [
        { ballSize: "small", diameter: 40, mark: [15, 17] },
        { ballSize: "medium", diameter: 48, mark: [17, 20] },
        { ballSize: "large", diameter: 56, mark: [21, 24] },
    ];
    for (const {ballSize, diameter, mark} of sizes) {
        test(`${ballSize}: a ${diameter}-pixel circle filling its window, at the set opacity`, async () => {
            const settings = { ballVisible: true, snapToEdge: true, opacity: 0.8, ballSize, hotkey: "Alt+Z", autostart: false };
            const page = await openBall({ size: { width: diameter, height: diameter }, settings });
            assert.deepEqual(await look(page), {
                box: [0, 0, diameter, diameter],
                mark,
                markFill: "rgb(255, 70, 85)",
                background: "rgb(32, 33, 39)",
                opacity: "0.8",
                radius: "50%",
                stage: "rgba(0, 0, 0, 0)",
            });
            await keep(page, `mini-ball-${ballSize}`, { omitBackground: true });
            await page.close();
        });
    }

    test("hovered it is opaque and warmer, pressed darker still; without the variable it is at 0.9", async () => {
        const settings = { ballVisible: true, snapToEdge: true, opacity: 0.6, ballSize: "medium", hotkey: "Alt+Z", autostart: false };
        const page = await openBall({ size: { width: 48, height: 48 }, settings });
        await page.mouse.move(24, 24);
        const hovered = await look(page);
        assert.deepEqual([hovered.background, hovered.opacity], ["rgb(41, 37, 45)", "1"]);
        await keep(page, "mini-ball-hovered", { omitBackground: true });
        await page.mouse.down();
        assert.equal((await look(page)).background, "rgb(51, 38, 45)");
        await page.mouse.up();
        await page.mouse.move(200, 200);
        await page.evaluate(() => document.querySelector(".ball").style.removeProperty("--ball-opacity"));
        assert.equal((await look(page)).opacity, "0.9");
        await page.close();
    });
});

test("the preview shows the ball on a dark stage with its caption on hover", async () => {
    const page = await openBall({ size: { width: 280, height: 200 }, native: false });
    const rendered = await look(page);
    assert.equal(rendered.stage, "rgb(22, 23, 29)");
    assert.deepEqual(rendered.box, [116, 76, 48, 48], "centred");
    const captionOpacity = () => page.$eval(".ball-caption", (caption) => getComputedStyle(caption).opacity);
    assert.equal(await captionOpacity(), "0");
    await page.hover(".ball");
    assert.equal(await captionOpacity(), "1");
    await keep(page, "mini-ball-preview");
    await page.close();
});
