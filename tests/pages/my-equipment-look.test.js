// The equipment page in chromium: photo cleaning with the browser's own decoders, and the page in the
// real main window (index.html with a scripted bridge) in both themes with same-gear players, a click
// whose press and release straddle a redraw, the machine's names as long as they may be, and a
// 1280 × 720 window in Japanese and English. Set KAVRION_PAGE_SHOTS to a folder to keep the renders as
// PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {describe, test} from "node:test";
import {usePage} from "./support/browser.js";
import {ACCOUNT, openFrame, useBrowser} from "./support/frame-harness.js";
import {textFit} from "./support/text-fit.js";
import {HOSTILE_NAMES, hostilePeripherals} from "./fixtures/hostile-names.js";

const shots = process.env.KAVRION_PAGE_SHOTS;

describe("photo cleaning", () => {
    const frame = usePage("/equipment-photo.html");
    const save = (photo) => frame.page.evaluate(async (input) => {
        while (!window.photoPageReady) {
            await new Promise((resolve) => setTimeout(resolve, 10));
        }
        return window.savePhoto(input);
    }, photo);

    test("a 4000 × 3000 JPEG is kept as a 1200 × 900 WebP", async () => {
        assert.deepEqual(await save({ width: 4000, height: 3000, type: "image/jpeg" }),
            { type: "image/webp", width: 1200, height: 900 });
    });

    test("a small PNG is not scaled up", async () => {
        assert.deepEqual(await save({ width: 300, height: 500, type: "image/png" }),
            { type: "image/webp", width: 300, height: 500 });
    });

    test("a 5000 × 4000 JPEG is refused by its size, a mislabelled file by its type", async () => {
        assert.deepEqual(await save({ width: 5000, height: 4000, type: "image/jpeg" }), { code: "PHOTO_DIMENSIONS" });
        assert.deepEqual(await save({ width: 40, height: 30, type: "image/png", declared: "image/jpeg" }),
            { code: "PHOTO_TYPE" });
    });
});

const PERIPHERALS = {
    mice: [{ name: "ASUS ROG Harpe Ace 2", manufacturer: "ASUS", identified: true, identification: "model" }],
    keyboards: [{ name: "IQUNIX EZ63 HE", manufacturer: "IQUNIX", identified: true, identification: "model" }],
    headphones: [{ name: "<b>USB Audio</b>", manufacturer: "", identified: false, identification: "generic" }],
    issues: ["耳机只提供了系统名称"],
};
const INVENTORY = { displays: [{ name: "AOC Q25G4S", isPrimary: true, width: 1920, height: 1080, refreshHz: 360 }] };

// The scripted bridge of a signed-in page whose device reads answer with these replies.
function equipmentBridge({ peripherals = PERIPHERALS, inventory = INVENTORY, hold = [] } = {}) {
    return {
        api: { "/api/account": { user: ACCOUNT } },
        commands: {
            diagnostics_peripherals: { value: peripherals },
            diagnostics_inventory: { value: inventory },
            diagnostics_desktop_preview: { value: {} },
            diagnostics_training_preferences: { value: { dpi: 800, sensitivity: 0.35 } },
        },
        hold,
    };
}

describe("the page in the main window", () => {
    const holder = useBrowser();

    for (const theme of ["dark", "light"]) {
        test(`${theme} theme: four device cards, the lead player and the roster note`, async () => {
            const frame = await openFrame(holder.browser, {
                bridge: equipmentBridge(),
                storage: { "kavrion.desktop.preferences": { theme } },
            });
            const { page } = frame;
            try {
                await page.waitForSelector('.desktop-sidebar [data-panel="equipment"]');
                await page.click('.desktop-sidebar [data-panel="equipment"]');
                await page.waitForSelector("#panel-equipment .pro-card-lead");
                await page.waitForFunction(() => [...document.querySelectorAll("#panel-equipment img")]
                    .every((image) => image.complete));
                const columns = await page.$eval("#panel-equipment .my-equipment-grid",
                    (grid) => getComputedStyle(grid).gridTemplateColumns.split(" ").length);
                assert.equal(columns, 4);
                const pictures = await page.$$eval("#panel-equipment .equipment-picture-image",
                    (images) => images.map((image) => image.naturalWidth > 0));
                assert.deepEqual(pictures, [true, true, true]);
                assert.equal(await page.$eval('[data-category="headphones"] [data-part="name"]', (n) => n.textContent),
                    "尚未识别");
                assert.equal(await page.evaluate(() => document.documentElement.dataset.theme), theme);
                await page.click("#equipment-more");
                assert.equal(await page.$$eval(".pro-list", (lists) => lists.length), 1);
                if (shots) {
                    await mkdir(shots, { recursive: true });
                    await page.screenshot({ path: path.join(shots, `my-equipment-${theme}.png`) });
                    await page.$eval("#panel-equipment", (panel) => { panel.scrollTop = 640; });
                    await page.screenshot({ path: path.join(shots, `my-equipment-${theme}-players.png`) });
                }
                await page.setViewportSize({ width: 1100, height: 900 });
                const narrow = await page.$eval("#panel-equipment .my-equipment-grid",
                    (grid) => getComputedStyle(grid).gridTemplateColumns.split(" ").length);
                assert.equal(narrow, 2);
                assert.deepEqual(frame.errors, []);
            } finally {
                await frame.close();
            }
        });
    }
});

const FIT = { panel: "#panel-equipment", boxes: [".equipment-card", ".my-equipment-issues", ".pro-card"] };
const FITS = { sideways: 0, escaping: [], cutWithoutTitle: [] };

// Shows the panel with every section and editor open.
async function showEquipment(page) {
    await page.waitForSelector('.desktop-sidebar [data-panel="equipment"]');
    await page.click('.desktop-sidebar [data-panel="equipment"]');
    await page.waitForSelector('#panel-equipment [data-category="display"] select', { state: "attached" });
    await page.$$eval("#panel-equipment details", (sections) => sections.forEach((section) => {
        section.open = true;
    }));
}

async function keep(page, name) {
    if (shots) {
        await mkdir(shots, { recursive: true });
        await page.screenshot({ path: path.join(shots, `${name}.png`) });
    }
}

describe("a click across a redraw", () => {
    const holder = useBrowser();

    test("a press on the editor's summary and its release around the device read's redraw open the editor",
        async () => {
            const frame = await openFrame(holder.browser, {
                bridge: equipmentBridge({ hold: ["diagnostics_peripherals"] }),
            });
            const { page } = frame;
            try {
                await page.waitForSelector('.desktop-sidebar [data-panel="equipment"]');
                await page.click('.desktop-sidebar [data-panel="equipment"]');
                await page.waitForFunction(() => window.fakeBridge.holding("diagnostics_peripherals") === 1);
                const summary = '#panel-equipment [data-editor="mouse"] summary';
                const pressed = await page.$(summary);
                const { x, y, width, height } = await pressed.boundingBox();
                await page.mouse.move(x + width / 2, y + height / 2);
                await page.mouse.down();
                // The reply is taken and the page asks to be redrawn while the button is down.
                await page.evaluate(() => window.fakeBridge.release("diagnostics_peripherals"));
                await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 50)));
                await page.mouse.up();
                await page.waitForFunction(
                    (selector) => document.querySelector(selector)?.textContent === "更正型号", summary);
                assert.equal(await pressed.evaluate((element) => element.isConnected), false, "redrawn once released");
                const editor = '#panel-equipment details[data-editor="mouse"]';
                assert.equal(await page.$eval(editor, (details) => details.open), true);
                assert.deepEqual(frame.errors, []);
            } finally {
                await frame.close();
            }
        });
});

describe("the machine's names as long as they may be", () => {
    const holder = useBrowser();

    for (const theme of ["dark", "light"]) {
        test(`${theme} theme: editors open, nothing runs out of a card or sideways, the studio too`, async () => {
            const display = { name: HOSTILE_NAMES.display, isPrimary: true, width: 2560, height: 1440, refreshHz: 360 };
            const inventory = { displays: [display, display] };
            const frame = await openFrame(holder.browser, {
                bridge: equipmentBridge({ peripherals: hostilePeripherals(), inventory }),
                storage: { "kavrion.desktop.preferences": { theme } },
            });
            const { page } = frame;
            try {
                await showEquipment(page);
                assert.deepEqual(await textFit(page, FIT), FITS);
                await keep(page, `my-equipment-hostile-${theme}`);

                await page.click("#equipment-card");
                await page.waitForSelector("dialog.equipment-studio .equipment-issues");
                await page.$eval("dialog.equipment-studio .equipment-issues", (section) => {
                    section.open = true;
                    section.scrollIntoView();
                });
                assert.deepEqual(
                    await textFit(page, { panel: ".equipment-studio-editor", boxes: [".equipment-issues"] }), FITS);
                await keep(page, `my-equipment-hostile-${theme}-studio`);
                assert.deepEqual(frame.errors, []);
            } finally {
                await frame.close();
            }
        });
    }
});

describe("a 1280 × 720 window", () => {
    const holder = useBrowser();

    for (const lang of ["ja", "en"]) {
        test(`${lang}: every editor open and the players shown, nothing runs out of its card`, async () => {
            const frame = await openFrame(holder.browser, {
                bridge: equipmentBridge(),
                storage: { "kavrion.language.v1": lang },
                width: 1280,
                height: 720,
            });
            const { page } = frame;
            try {
                await showEquipment(page);
                await page.waitForSelector("#panel-equipment .pro-card-lead");
                await page.click("#equipment-more");
                assert.deepEqual(await textFit(page, FIT), FITS);
                await keep(page, `my-equipment-1280-${lang}`);
                assert.deepEqual(frame.errors, []);
            } finally {
                await frame.close();
            }
        });
    }
});
