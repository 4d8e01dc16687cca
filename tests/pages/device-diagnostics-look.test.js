// The diagnostics panel in chromium inside the real main page, signed in, against the scripted bridge:
// ready, mid-run, a report with findings and the power dialog, in both themes, in Chinese and English;
// the machine's names as long as they may be; a 1280 × 720 window in Japanese and English.
// The run's timers follow chromium's fake clock; each sample poll is held and answered by the test.
// Set KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, describe, test} from "node:test";
import {ACCOUNT, openFrame, useBrowser} from "./support/frame-harness.js";
import {desktopPreview, INVENTORY, unavailablePreview} from "./fixtures/device-replies.js";
import {GIB, POWER_SAVER_ID, reading as fixedReading} from "./fixtures/diagnostics-readings.js";
import {HOSTILE_NAMES, hostileInventory} from "./fixtures/hostile-names.js";
import {textFit} from "./support/text-fit.js";

const holder = useBrowser();
const shots = process.env.KAVRION_PAGE_SHOTS;

before(async () => {
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
});

const START_MS = Date.UTC(2025, 2, 14, 6, 42);
const CLOCK_LEAD_MS = 60_000;

// A busy second of the run: high processor load on the Power saver plan, on mains.
function reading(second, { plan = "节能", drive = "C:" } = {}) {
    return fixedReading(START_MS + second * 1000, {
        cpuPercent: 91 + (second % 7),
        memoryAvailableBytes: (6 + Math.sin(second / 5)) * GIB,
        memoryTotalBytes: 32 * GIB,
        diskLatencyMs: 4 + (second % 5),
        systemDrive: { label: drive, freeBytes: 212.4 * GIB, totalBytes: 953.3 * GIB },
        power: { schemeId: POWER_SAVER_ID, schemeName: plan, onAc: true },
    });
}

const BRIDGE = {
    api: { "/api/account": { user: ACCOUNT } },
    commands: {
        diagnostics_inventory: { value: INVENTORY },
        diagnostics_desktop_preview: { value: desktopPreview({ deviceName: "DESKTOP-7Q2KD3M" }) },
        diagnostics_power_status: {
            value: {
                activeSchemeId: POWER_SAVER_ID,
                activeSchemeName: "节能",
                canRestore: false,
                previousSchemeName: null,
                message: null
            },
        },
    },
    hold: ["diagnostics_sample"],
};

// The machine's names as long as their cuts allow, on a plan that can be restored.
const HOSTILE_BRIDGE = {
    ...BRIDGE,
    commands: {
        diagnostics_inventory: { value: hostileInventory(INVENTORY) },
        diagnostics_desktop_preview:
            { value: unavailablePreview(HOSTILE_NAMES.reason, { deviceName: HOSTILE_NAMES.computer }) },
        diagnostics_power_status: {
            value: {
                activeSchemeId: POWER_SAVER_ID,
                activeSchemeName: HOSTILE_NAMES.plan,
                canRestore: true,
                previousSchemeName: HOSTILE_NAMES.plan,
                message: HOSTILE_NAMES.powerMessage,
            },
        },
    },
};
const HOSTILE_READING = Object.freeze({ plan: HOSTILE_NAMES.samplePlan, drive: HOSTILE_NAMES.drive });

async function openPanel({ theme, lang, bridge = BRIDGE, width, height }) {
    const frame = await openFrame(holder.browser, {
        bridge,
        storage: { "kavrion.desktop.preferences": { theme, hasEntered: true }, "kavrion.language.v1": lang },
        width,
        height,
    });
    await frame.page.waitForFunction(() => document.querySelector("#panel-home .task-workbench") !== null);
    // The clock stands still between the test's steps, so every run takes exactly its 60 seconds. It is
    // installed well before the moment it stops at: on a busy machine more than a second may pass
    // between the two calls, and a clock cannot stop at a moment it has already passed.
    await frame.page.clock.install({ time: START_MS - CLOCK_LEAD_MS });
    await frame.page.clock.pauseAt(START_MS + 1000);
    await frame.page.click('.desktop-sidebar [data-panel="diagnostics"]');
    await frame.page.waitForFunction(() => document.querySelector("#panel-diagnostics [data-inventory-state='ready']")
            && document.querySelector("#panel-diagnostics [data-preview-state]:not([data-preview-state='loading'])"));
    return frame;
}

// Answers the held poll with the reading of `second`, then lets a second pass.
async function sampleSeconds(page, from, to, names = {}) {
    for (let second = from; second < to; second += 1) {
        assert.equal(
            await page.evaluate(() => window.fakeBridge.holding("diagnostics_sample")), 1, `poll at ${second}`);
        await page.evaluate(
            (reply) => window.fakeBridge.release("diagnostics_sample", reply), reading(second, names));
        await page.clock.runFor(1000);
    }
}

// Texts that run out of their boxes, and whether the chart has a line.
function layout(page) {
    return page.evaluate(() => {
        const panel = document.getElementById("panel-diagnostics");
        const texts = panel.querySelectorAll(
            ":is(h1, h2, h3, h4, p, strong, small, button, th, td):not(.diagnostics-announcer)");
        return {
            overflowing:
                [...texts]
                    .filter((element) => element.offsetWidth > 0 && element.scrollWidth > element.clientWidth + 1)
                    .map((element) => element.textContent.trim()),
            lines: panel.querySelectorAll(".diagnostics-chart-line").length,
            markers: panel.querySelectorAll(".diagnostics-chart-marker").length,
            stage: panel.querySelector(".diagnostics-run")?.dataset.stage,
            run: panel.querySelector(".device-diagnostics")?.dataset.run,
        };
    });
}

async function render(page, name) {
    if (shots) {
        await page.screenshot({ path: path.join(shots, `${name}.png`), fullPage: false });
    }
}

async function scrollTo(page, selector) {
    await page.evaluate((wanted) => document.querySelector(wanted)?.scrollIntoView({ block: "start" }), selector);
}

describe("the diagnostics panel", () => {
    for (const theme of ["dark", "light"]) {
        for (const lang of ["zh-CN", "en"]) {
            test(`${theme}, ${lang}: ready, mid-run, results with findings and the power dialog`, async () => {
                const frame = await openPanel({ theme, lang });
                const { page } = frame;
                try {
                    const name = `device-diagnostics-${theme}-${lang}`;
                    assert.deepEqual(
                        await layout(page), { overflowing: [], lines: 0, markers: 0, stage: "ready", run: "idle" });
                    await render(page, `${name}-ready`);

                    await page.click('[data-diagnostics-action="start"]');
                    await sampleSeconds(page, 0, 12);
                    await page.click('[data-diagnostics-action="mark"]');
                    await sampleSeconds(page, 12, 24);
                    await page.click('[data-diagnostics-action="mark"]');
                    await sampleSeconds(page, 24, 25);
                    assert.deepEqual(await layout(page),
                        { overflowing: [], lines: 1, markers: 2, stage: "sampling", run: "running" });
                    await scrollTo(page, ".diagnostics-run");
                    await render(page, `${name}-mid-run`);

                    await sampleSeconds(page, 25, 60);
                    const finished = await layout(page);
                    assert.deepEqual(
                        finished, { overflowing: [], lines: 1, markers: 2, stage: "results", run: "idle" });
                    await scrollTo(page, ".diagnostics-report");
                    await render(page, `${name}-results`);
                    assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("[data-finding]")].map(
                                                             (item) => item.dataset.finding)),
                        ["cpu", "power"]);

                    await page.click('[data-finding="power"] [data-diagnostics-action="balanced"]');
                    assert.equal(
                        await page.evaluate(() => document.querySelector("[data-diagnostics-dialog]")?.open), true);
                    await render(page, `${name}-power-dialog`);
                    await page.keyboard.press("Escape");
                    assert.equal(await page.evaluate(() => document.querySelector("[data-diagnostics-dialog]")), null);
                    assert.deepEqual(frame.errors, []);
                } finally {
                    await frame.close();
                }
            });
        }
    }
});

// The boxes that hold the machine's texts; none of them may let a text out.
const FIT = {
    panel: "#panel-diagnostics",
    boxes: [
        ".device-card", ".desktop-card", ".desktop-card-screen", ".device-overview-issues", ".diagnostics-metric",
        ".diagnostics-finding", ".diagnostics-adjust-row", ".diagnostics-dialog",
    ],
};
const FITS = { sideways: 0, escaping: [], cutWithoutTitle: [] };

describe("the machine's names as long as they may be", () => {
    for (const theme of ["dark", "light"]) {
        test(`${theme}: wrapped or cut with the whole text in the title; nothing scrolls sideways`, async () => {
            const frame = await openPanel({ theme, lang: "zh-CN", bridge: HOSTILE_BRIDGE });
            const { page } = frame;
            try {
                const name = `device-diagnostics-hostile-${theme}`;
                await page.evaluate(() => { document.querySelector(".device-overview-issues").open = true; });
                assert.deepEqual(await textFit(page, FIT), FITS);
                await render(page, `${name}-ready`);
                await scrollTo(page, ".diagnostics-adjust");
                await render(page, `${name}-adjust`);

                await page.click('[data-diagnostics-action="start"]');
                await sampleSeconds(page, 0, 60, HOSTILE_READING);
                assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("[data-finding]")].map(
                                                         (item) => item.dataset.finding)),
                    ["cpu", "power"]);
                assert.deepEqual(await textFit(page, FIT), FITS);
                await scrollTo(page, ".diagnostics-report");
                await render(page, `${name}-results`);

                await page.click('[data-adjust="power"] [data-diagnostics-action="restore"]');
                assert.equal(
                    await page.evaluate(() => document.querySelector("[data-diagnostics-dialog]")?.open), true);
                assert.deepEqual(await textFit(page, FIT), FITS);
                await render(page, `${name}-restore-dialog`);
                assert.deepEqual(frame.errors, []);
            } finally {
                await frame.close();
            }
        });
    }
});

describe("a 1280 × 720 window", () => {
    for (const lang of ["ja", "en"]) {
        test(`${lang}: ready and the results with findings fit; nothing scrolls sideways`, async () => {
            const frame = await openPanel({ theme: "dark", lang, width: 1280, height: 720 });
            const { page } = frame;
            try {
                assert.deepEqual(await textFit(page, FIT), FITS);
                await render(page, `device-diagnostics-1280-${lang}-ready`);
                await page.click('[data-diagnostics-action="start"]');
                await sampleSeconds(page, 0, 60);
                assert.deepEqual(await textFit(page, FIT), FITS);
                await scrollTo(page, ".diagnostics-report");
                await render(page, `device-diagnostics-1280-${lang}-results`);
                assert.deepEqual(frame.errors, []);
            } finally {
                await frame.close();
            }
        });
    }
});
