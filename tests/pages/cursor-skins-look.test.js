// The pointer panel in the real main page in chromium, signed in against the scripted bridge: its
// two layouts in both themes with both preview backdrops, pointers drawn from the atlases at whole
// scales, the keys following the chooser's columns, and a hostile rejection shown as text. Set
// KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, test} from "node:test";
import {ACCOUNT, useBrowser, withFramePanel} from "./support/frame-harness.js";

const holder = useBrowser();
const shots = process.env.KAVRION_PAGE_SHOTS;
const HOSTILE = `<img src=x onerror="window.injected=true">`;
const IN_USE = { pack: "jett", active: true, changedOutside: false, pointerSize: 1, windowsStyle: true };
const SIGNED_IN = {
    api: { "/api/account": { user: ACCOUNT } },
    commands: { cursor_skin_status: { value: IN_USE } },
};

before(async () => {
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
});

async function withPanel({ theme = "dark", width = 1440, backdrop = "light", bridge = SIGNED_IN } = {}, body) {
    const storage = {
        "kavrion.desktop.preferences": { theme, motion: true },
        "kavrion.desktop.cursors.v1": { pack: "sage", backdrop },
    };
    await withFramePanel(holder.browser, { bridge, storage, width },
        { panel: "cursors", ready: "#panel-cursors .cursor-tile .cursor-badge" }, async (page) => {
            // Every atlas of the shown pack has arrived once its previews are no longer blank.
            await page.waitForFunction(() => {
                const canvas = document.querySelector('#panel-cursors .cursor-preview canvas[data-role="Arrow"]');
                const pixels = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
                return pixels.some((value, index) => index % 4 === 3 && value === 255);
            });
            await body(page);
        });
}

function layout(page) {
    return page.evaluate(() => {
        const panel = document.querySelector("#panel-cursors");
        const box = (selector) => panel.querySelector(selector).getBoundingClientRect();
        const sizes = (selector) => [...new Set([...panel.querySelectorAll(selector)].map((canvas) => {
            const style = getComputedStyle(canvas);
            return `${canvas.width}x${canvas.height}@${style.width} ${style.imageRendering}`;
        }))];
        const chooser = panel.querySelector(".cursor-chooser");
        return {
            stageBesideChooser: box(".cursor-stage").right <= box(".cursor-choose").left,
            order: [".cursor-choose", ".cursor-stage", ".cursor-notes"].map((selector) => Math.round(box(selector).top)),
            rightColumn: Math.round(box(".cursor-choose").width),
            previews: sizes(".cursor-preview canvas"),
            roles: sizes(".cursor-roles canvas"),
            tiles: sizes(".cursor-tile canvas"),
            tileWidth: Math.round(box(".cursor-tile").width),
            chooserScrolls: chooser.scrollWidth > chooser.clientWidth,
        };
    });
}

async function keep(page, name) {
    if (shots) {
        await page.screenshot({ path: path.join(shots, `cursor-skins-${name}.png`) });
        await page.$eval("#panel-cursors", (panel) => panel.scrollTo(0, panel.scrollHeight));
        await page.screenshot({ path: path.join(shots, `cursor-skins-${name}-end.png`) });
        await page.$eval("#panel-cursors", (panel) => panel.scrollTo(0, 0));
    }
}

for (const theme of ["dark", "light"]) {
    test(`${theme}: the stage beside the chooser when wide, one column at 880 px and below`, async () => {
        await withPanel({ theme, width: 1440, backdrop: "light" }, async (page) => {
            const wide = await layout(page);
            assert.ok(wide.stageBesideChooser, JSON.stringify(wide));
            assert.ok(wide.rightColumn >= 272 && wide.rightColumn <= 336, JSON.stringify(wide));
            assert.deepEqual([wide.previews, wide.roles, wide.tiles],
                [["64x64@192px pixelated"], ["64x64@64px pixelated"], ["64x64@64px pixelated"]]);
            assert.equal(wide.chooserScrolls, false);
            await keep(page, `${theme}-wide-light`);
        });
        await withPanel({ theme, width: 1000, backdrop: "dark" }, async (page) => {
            const narrow = await layout(page);
            assert.equal(narrow.stageBesideChooser, false, JSON.stringify(narrow));
            assert.ok(narrow.order[0] < narrow.order[1] && narrow.order[1] < narrow.order[2], JSON.stringify(narrow));
            assert.equal(narrow.tileWidth, 84);
            assert.ok(narrow.chooserScrolls, JSON.stringify(narrow));
            assert.deepEqual(narrow.previews, ["64x64@192px pixelated"]);
            await keep(page, `${theme}-narrow-dark`);
            // Below 600 px of stage the large previews halve to twice the cell.
            await page.$eval("#panel-cursors", (panel) => { panel.style.width = "560px"; });
            assert.deepEqual((await layout(page)).previews, ["64x64@128px pixelated"]);
            await keep(page, `${theme}-smallest-dark`);
        });
    });
}

test("ArrowDown moves a row of the grid when wide and one tile in the narrow strip", async () => {
    for (const [width, expected] of [[1440, "reyna"], [1000, "hush"]]) {
        await withPanel({ width }, async (page) => {
            await page.focus('#panel-cursors .cursor-tile[data-pack="clove"]');
            await page.keyboard.press("ArrowDown");
            const focused = await page.evaluate(() => document.activeElement.dataset.pack);
            assert.equal(focused, expected, `${width}`);
            assert.equal(await page.getAttribute("#panel-cursors .cursor-tile[aria-checked=true]", "data-pack"),
                expected);
        });
    }
});

test("the busy apply button turns its icon; a hostile rejection is shown as text", async () => {
    const bridge = { ...SIGNED_IN, hold: ["cursor_skin_apply"] };
    await withPanel({ bridge }, async (page) => {
        await page.click('#panel-cursors [data-action="apply"]');
        const icon = await page.waitForSelector('#panel-cursors [data-action="apply"][aria-busy="true"] svg');
        assert.equal(await icon.evaluate((element) => getComputedStyle(element).animationName), "cursor-spin");
        assert.equal(await page.evaluate(() => window.fakeBridge.holding("cursor_skin_apply")), 1);
        await keep(page, "applying");
    });
    const rejecting = { ...SIGNED_IN, commands: { ...SIGNED_IN.commands, cursor_skin_apply: { reject: HOSTILE } } };
    await withPanel({ bridge: rejecting }, async (page) => {
        await page.click('#panel-cursors [data-action="apply"]');
        await page.waitForFunction((text) => document.querySelector("#toast")?.textContent === text, HOSTILE);
        assert.equal(await page.evaluate(() => document.querySelector("#toast img") === null && !window.injected),
            true);
    });
});
