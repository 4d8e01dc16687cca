// The sensitivity panel in the real main page in chromium, signed in against the scripted bridge: its
// layout at the client's default width and below the panel's breakpoints, in both themes, the import
// button while a read runs, and a hostile reason from the read-back shown as text. Set
// KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, test} from "node:test";
import {ACCOUNT, useBrowser, withFramePanel} from "./support/frame-harness.js";

const holder = useBrowser();
const shots = process.env.KAVRION_PAGE_SHOTS;
const HOSTILE = `<img src=x onerror="window.injected=true">`;
const SIGNED_IN = { api: { "/api/account": { user: ACCOUNT } } };
const STORED = {
    [`kavrion.desktop.sensitivity.v1.account-${ACCOUNT.id}`]: { game: "valorant", value: "0.4", dpi: "800" },
};

before(async () => {
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
});

async function withPanel({ theme = "dark", width = 1440, bridge = SIGNED_IN, motion = true } = {}, body) {
    const storage = { ...STORED, "kavrion.desktop.preferences": { theme, motion } };
    await withFramePanel(holder.browser, { bridge, storage, width },
        { panel: "sensitivity", ready: "#panel-sensitivity .sensitivity-card" }, body);
}

function layout(page) {
    return page.evaluate(() => {
        const box = (selector) => document.querySelector(`#panel-sensitivity ${selector}`).getBoundingClientRect();
        const fields = [...document.querySelectorAll("#panel-sensitivity .sensitivity-field")].map(
            (field) => field.getBoundingClientRect().top);
        return {
            sideBySide: box(".sensitivity-source").right <= box(".sensitivity-results").left,
            sourceWidth: box(".sensitivity-source").width,
            fieldsInOneRow: new Set(fields).size === 1,
            importWidth: box(".sensitivity-import").width,
            pageWidth: box(".sensitivity-page").width,
            cardWidth: box(".sensitivity-card").width,
        };
    });
}

for (const theme of ["dark", "light"]) {
    test(`${theme}: two columns when wide, the fields in one row below 900 px, stacked below 560 px`, async () => {
        await withPanel({ theme, width: 1440 }, async (page) => {
            const wide = await layout(page);
            assert.ok(wide.sideBySide, JSON.stringify(wide));
            assert.ok(wide.sourceWidth >= 300 && wide.sourceWidth <= 360, JSON.stringify(wide));
            assert.ok(wide.cardWidth >= 228, JSON.stringify(wide));
            assert.equal(await page.textContent("#panel-sensitivity .sensitivity-card[data-game=cs2] strong"), "1.273");
            if (shots) {
                await page.screenshot({ path: path.join(shots, `sensitivity-${theme}-1440.png`) });
            }
        });
        await withPanel({ theme, width: 1000 }, async (page) => {
            const narrow = await layout(page);
            assert.equal(narrow.sideBySide, false, JSON.stringify(narrow));
            assert.ok(narrow.fieldsInOneRow, JSON.stringify(narrow));
            if (shots) {
                await page.screenshot({ path: path.join(shots, `sensitivity-${theme}-1000.png`), fullPage: true });
            }
        });
        await withPanel({ theme, width: 1000 }, async (page) => {
            // The layout follows the panel's width, not the window's.
            await page.$eval("#panel-sensitivity", (panel) => { panel.style.width = "520px"; });
            const smallest = await layout(page);
            assert.equal(smallest.fieldsInOneRow, false, JSON.stringify(smallest));
            assert.ok(smallest.importWidth > smallest.pageWidth - 60, JSON.stringify(smallest));
            if (shots) {
                await page.screenshot({ path: path.join(shots, `sensitivity-${theme}-520.png`) });
            }
        });
    });
}

test("the import icon spins while a read runs, unless motion is off", async () => {
    const bridge = { ...SIGNED_IN, hold: ["diagnostics_training_preferences"] };
    for (const motion of [true, false]) {
        await withPanel({ bridge, motion }, async (page) => {
            await page.click("#panel-sensitivity .sensitivity-import");
            await page.waitForSelector("#panel-sensitivity .sensitivity-import[aria-busy=true]");
            const animation = await page.$eval("#panel-sensitivity .sensitivity-import-icon",
                (element) => getComputedStyle(element).animationName);
            assert.equal(animation, motion ? "sensitivity-spin" : "none");
            // A second click, which a user cannot make on the busy button, starts nothing either.
            await page.$eval("#panel-sensitivity .sensitivity-import", (button) => button.click());
            assert.equal(await page.evaluate(() => window.fakeBridge.holding("diagnostics_training_preferences")), 1);
            if (shots && motion) {
                await page.screenshot({ path: path.join(shots, "sensitivity-reading.png") });
            }
        });
    }
});

test("the read-back's reason is shown as text, never as markup", async () => {
    const bridge = { ...SIGNED_IN,
        commands: { diagnostics_training_preferences: { value: { dpi: null, sensitivity: null,
            source: "unavailable", reason: HOSTILE } } } };
    await withPanel({ bridge }, async (page) => {
        await page.click("#panel-sensitivity .sensitivity-import");
        await page.waitForFunction((text) => document.querySelector("#toast")?.textContent === text, HOSTILE);
        assert.equal(await page.evaluate(() => document.querySelector("#toast img") === null && !window.injected),
            true);
    });
});
