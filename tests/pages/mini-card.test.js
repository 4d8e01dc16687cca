// The lineup card of the built assistant page in chromium's browser preview: the stored copy saved
// and shown at the three card sizes. Set KAVRION_PAGE_SHOTS to a folder to keep the renders.
import assert from "node:assert/strict";
import {mkdir, readFile} from "node:fs/promises";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {after, before, test} from "node:test";
import {chromium} from "playwright-core";
import {LAUNCH_ARGS, ORIGIN} from "./support/browser.js";
import {pictureReply, serveMiniBundle} from "./support/mini-bundle.js";

const root = fileURLToPath(new URL("../../", import.meta.url));
const detail = JSON.parse(await readFile(path.join(root, "tests/fixtures/public_lineups/detail-5.json"), "utf8"));
const shots = process.env.KAVRION_PAGE_SHOTS;
const SIZES = { s: [420, 372, 58], m: [560, 456, 58], l: [760, 584, 66] };

const REPLIES = [
    { matches: (url) => url.pathname === "/api/lineups/5", contentType: "application/json", body: JSON.stringify(detail) },
    pictureReply((url) => url.pathname.startsWith("/lineups/image/")),
];

let browser;
before(async () => {
    browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: LAUNCH_ARGS });
});
after(() => browser?.close());

test("the preview saves the lineup and shows its stored steps at s, m and l", async () => {
    const page = await browser.newPage({ viewport: { width: 800, height: 620 }, deviceScaleFactor: 1 });
    await serveMiniBundle(page, REPLIES);
    await page.emulateMedia({ reducedMotion: "reduce" });
    await page.goto(`${ORIGIN}/mini/index.html?window=card&lineup=5&step=0`, { waitUntil: "load" });
    await page.waitForSelector(".card-image img");
    await page.waitForFunction(() => document.querySelector(".card-image img").naturalWidth > 0);
    for (const [size, [width, height, notes]] of Object.entries(SIZES)) {
        await page.click(`.card-sizes button:nth-child(${Object.keys(SIZES).indexOf(size) + 1})`);
        await page.waitForSelector(`.card-${size}`);
        const look = await page.evaluate(() => {
            const part = (selector) => document.querySelector(selector)?.getBoundingClientRect();
            const keys = document.querySelector(".card-keys");
            return {
                card: [part(".card").width, part(".card").height],
                bar: part(".card-title-bar").height,
                notes: part(".card-notes").height,
                radius: getComputedStyle(document.querySelector(".card")).borderTopLeftRadius,
                page: getComputedStyle(document.body).backgroundColor,
                hint: keys ? getComputedStyle(keys).display !== "none" : false,
                counter: document.querySelector(".card-counter")?.textContent,
            };
        });
        assert.deepEqual(look.card, [width, height], size);
        assert.equal(look.bar, 44);
        assert.ok(look.notes >= notes, `${size}: notes ${look.notes}`);
        assert.equal(look.radius, "12px");
        assert.equal(look.page, "rgba(0, 0, 0, 0)");
        assert.equal(look.hint, size !== "s");
        assert.equal(look.counter, "01/02");
        if (shots) {
            await mkdir(shots, { recursive: true });
            await page.locator(".card").screenshot({ path: path.join(shots, `mini-card-${size}.png`) });
        }
    }
    await page.close();
});
