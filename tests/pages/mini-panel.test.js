// The assistant panel of the built page in chromium's browser preview at 360 × 520: the list, a
// lineup's steps, the enlarged view and the settings. Set KAVRION_PAGE_SHOTS to keep the renders.
import assert from "node:assert/strict";
import {mkdir, readFile} from "node:fs/promises";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {after, before, test} from "node:test";
import {chromium} from "playwright-core";
import {LAUNCH_ARGS, ORIGIN} from "./support/browser.js";
import {pictureReply, serveMiniBundle} from "./support/mini-bundle.js";

const root = fileURLToPath(new URL("../../", import.meta.url));
const fixtures = path.join(root, "tests/fixtures/public_lineups/");
const catalog = await readFile(path.join(fixtures, "catalog.json"), "utf8");
const detail = await readFile(path.join(fixtures, "detail-5.json"), "utf8");
const shots = process.env.KAVRION_PAGE_SHOTS;

const REPLIES = [
    { matches: (url) => url.pathname === "/api/lineups/catalog", contentType: "application/json", body: catalog },
    { matches: (url) => url.pathname === "/api/lineups/5", contentType: "application/json", body: detail },
    pictureReply((url) => /\.(png|jpe?g|webp)$/i.test(url.pathname)),
];

async function shoot(page, name) {
    if (shots) {
        await mkdir(shots, { recursive: true });
        await page.screenshot({ path: path.join(shots, `mini-panel-${name}.png`) });
    }
}

let browser;
before(async () => {
    browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: LAUNCH_ARGS });
});
after(() => browser?.close());

test("the preview panel lists, opens a lineup, enlarges a step and shows the settings", async () => {
    const page = await browser.newPage({ viewport: { width: 360, height: 520 }, deviceScaleFactor: 1 });
    await serveMiniBundle(page, REPLIES);
    await page.emulateMedia({ reducedMotion: "reduce" });
    await page.goto(`${ORIGIN}/mini/index.html?window=panel`, { waitUntil: "load" });
    await page.waitForSelector(".row-card");
    const look = await page.evaluate(() => {
        const panel = document.querySelector(".panel");
        const box = panel.getBoundingClientRect();
        return { size: [box.width, box.height], background: getComputedStyle(panel).backgroundColor };
    });
    assert.deepEqual(look.size, [360, 520]);
    assert.equal(look.background, "rgba(23, 24, 30, 0.96)");
    await shoot(page, "browse");

    await page.click('button[aria-label="查看B 点默认烟"]');
    await page.waitForSelector(".media-zoom img.is-loaded");
    assert.equal(await page.textContent(".step-tabs"), "01步骤 102步骤 2视频演示");
    await shoot(page, "detail");

    await page.click(".media-zoom");
    await page.waitForSelector('[role="dialog"]');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("aria-label")), "关闭大图");
    await shoot(page, "enlarged");
    await page.keyboard.press("Escape");
    assert.equal(await page.$('[role="dialog"]'), null);

    await page.click('button[aria-label="偏好设置"]');
    await page.waitForSelector(".settings-view");
    await shoot(page, "settings");
    await page.close();
});
