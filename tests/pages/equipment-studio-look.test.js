// The equipment card and its studio in chromium: real picture files through the sanitizer, the card in
// both themes and two languages, the studio's layout wide and narrow, and the saved full-size picture.
// Set KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files, and KAVRION_CARD_FIXTURE to a
// file to keep the saved picture's data URL (the native decoder's test reads the committed one).
import assert from "node:assert/strict";
import {mkdir, writeFile} from "node:fs/promises";
import path from "node:path";
import {before, describe, test} from "node:test";
import {computed, setWindow, usePage, WINDOW_DEFAULTS} from "./support/browser.js";

const frame = usePage("/equipment-studio.html");
const shots = process.env.KAVRION_PAGE_SHOTS;
const CARD = { dark: { bg: [23, 25, 29], footer: [20, 22, 26] }, light: { bg: [255, 255, 255], footer: [247, 248, 249] } };

before(async () => {
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
});

async function shoot(name, selector) {
    if (shots) {
        await frame.page.locator(selector).screenshot({ path: path.join(shots, `${name}.png`) });
    }
}

async function openStudio(view = {}, lang = "zh-CN") {
    await setWindow(frame.page, {...WINDOW_DEFAULTS, lang, ...view });
    await frame.page.evaluate((language) => window.openStudio({ lang: language }), lang);
}

describe("pictures the user picks", () => {
    const cases = [
        { name: "nine-megabytes", kind: "avatar", expected: { error: "请选择 8 MB 以内的图片" } },
        { name: "5000x4000", kind: "cover", expected: { error: "图片尺寸过大，请选择 1600 万像素以内的图片" } },
        { name: "jpeg", kind: "cover", expected: { type: "data:image/jpeg", width: 1080, height: 430 } },
        { name: "webp", kind: "avatar", expected: { type: "data:image/png", width: 512, height: 512 } },
    ];
    for (const { name, kind, expected } of cases) {
        test(`${name} as ${kind}`, async () => {
            assert.deepEqual(await frame.page.evaluate(([file, as]) => window.sanitize(file, as), [name, kind]), expected);
        });
    }
});

describe("the card", () => {
    for (const theme of ["dark", "light"]) {
        for (const locale of ["zh-CN", "en"]) {
            test(`${theme}, ${locale}`, async () => {
                const result = await frame.page.evaluate((input) => window.showCard(input), { theme, locale });
                assert.deepEqual(result, {
                    width: 1080, height: 1440, containsPersonalWallpaper: false, containsDeviceName: false,
                    containsAvatar: false, parameterCount: 3,
                });
                const colours = await frame.page.evaluate(() => {
                    const context = document.querySelector("canvas.card-shot").getContext("2d");
                    const at = (x, y) => [...context.getImageData(x, y, 1, 1).data.slice(0, 3)];
                    return { bg: at(30, 700), footer: at(1000, 1420), corner: context.getImageData(0, 0, 1, 1).data[3] };
                });
                assert.deepEqual(colours, {...CARD[theme], corner: 0 });
                if (shots) {
                    const dataUrl = await frame.page.$eval("canvas.card-shot", (canvas) => canvas.toDataURL("image/png"));
                    await writeFile(path.join(shots, `equipment-card-${theme}-${locale}.png`),
                        Buffer.from(dataUrl.slice(dataUrl.indexOf(",") + 1), "base64"));
                }
            });
        }
    }
});

describe("the studio", () => {
    // Where the parts sit, and whether any text runs out of its box.
    function layout() {
        return frame.page.evaluate(() => {
            const rect = (selector) => document.querySelector(selector).getBoundingClientRect().toJSON();
            return {
                dialog: rect("dialog.equipment-studio"),
                editor: rect(".equipment-studio-editor"),
                preview: rect(".equipment-studio-preview canvas"),
                open: document.querySelector("dialog.equipment-studio").matches(":modal"),
                overflowing: [...document.querySelectorAll(".equipment-studio :is(h2, h3, p, label span, button)")]
                    .filter((element) => element.scrollWidth > element.clientWidth + 1)
                    .map((element) => element.textContent),
            };
        });
    }

    for (const [theme, lang] of [["dark", "zh-CN"], ["light", "en"]]) {
        test(`${theme}, ${lang}: the editor beside the live preview`, async () => {
            await openStudio({ theme }, lang);
            const shape = await layout();
            assert.equal(shape.open, true);
            assert.deepEqual(shape.overflowing, []);
            assert.ok(shape.dialog.width <= 1020 && shape.dialog.height <= 850, JSON.stringify(shape.dialog));
            assert.ok(shape.editor.width >= 260 && shape.editor.width <= 330, `editor ${shape.editor.width}`);
            assert.ok(shape.preview.left >= shape.editor.right, "preview to the right");
            assert.ok(Math.abs(shape.preview.width / shape.preview.height - 0.75) < 0.01);
            await shoot(`equipment-studio-${theme}-${lang}`, "dialog.equipment-studio");
        });
    }

    test("below 760 px the preview stacks above the editor", async () => {
        await openStudio({ width: 700, height: 900, theme: "light" });
        const shape = await layout();
        assert.equal(shape.dialog.width, 676);
        assert.ok(shape.preview.width <= 290 && shape.preview.bottom <= shape.editor.top, JSON.stringify(shape.preview));
        await shoot("equipment-studio-narrow", "dialog.equipment-studio");
    });

    test("nothing moves with motion off", async () => {
        await openStudio({ motion: "off" });
        const switchStyle = await computed(frame.page, ".equipment-studio .switch", ["transition-duration"]);
        assert.equal(switchStyle["transition-duration"], "0s");
    });

    test("saving hands over a full-size PNG", async () => {
        await openStudio();
        const before = await frame.page.evaluate(() => window.savedCards.length);
        await frame.page.click(".equipment-studio [data-action='save']");
        await frame.page.waitForFunction((count) => window.savedCards.length > count, before);
        await frame.page.waitForFunction(() => document.querySelector("[data-status]").textContent.includes("已保存"));
        const saved = await frame.page.evaluate(async () => {
            const dataUrl = window.savedCards.at(-1);
            const image = new Image();
            image.src = dataUrl;
            await image.decode();
            return { dataUrl, width: image.naturalWidth, height: image.naturalHeight, toasts: window.toasts };
        });
        assert.match(saved.dataUrl, /^data:image\/png;base64,[A-Za-z0-9+/]+={0,2}$/);
        assert.deepEqual([saved.width, saved.height, saved.toasts.at(-1)], [1080, 1440, "装备名片已保存"]);
        if (process.env.KAVRION_CARD_FIXTURE) {
            await writeFile(process.env.KAVRION_CARD_FIXTURE, saved.dataUrl);
        }
    });
});
