// The diagnostics panel in chromium inside the real main page, signed in, against the scripted bridge:
// ready, mid-run, a report with findings and the power dialog, in both themes, in Chinese and English.
// The run's timers follow chromium's fake clock; each sample poll is held and answered by the test.
// Set KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, describe, test} from "node:test";
import {ACCOUNT, openFrame, useBrowser} from "./support/frame-harness.js";
import {desktopPreview, INVENTORY} from "./fixtures/device-replies.js";
import {GIB, POWER_SAVER_ID, reading as fixedReading} from "./fixtures/diagnostics-readings.js";

const holder = useBrowser();
const shots = process.env.KAVRION_PAGE_SHOTS;

before(async () => {
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
});

const START_MS = Date.UTC(2025, 2, 14, 6, 42);

// A busy second of the run: high processor load on the Power saver plan, on mains.
function reading(second) {
    return fixedReading(START_MS + second * 1000, {
        cpuPercent: 91 + (second % 7),
        memoryAvailableBytes: (6 + Math.sin(second / 5)) * GIB,
        memoryTotalBytes: 32 * GIB,
        diskLatencyMs: 4 + (second % 5),
        systemDrive: { label: "C:", freeBytes: 212.4 * GIB, totalBytes: 953.3 * GIB },
        power: { schemeId: POWER_SAVER_ID, schemeName: "节能", onAc: true },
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

async function openPanel({ theme, lang }) {
    const frame = await openFrame(holder.browser, {
        bridge: BRIDGE,
        storage: { "kavrion.desktop.preferences": { theme, hasEntered: true }, "kavrion.language.v1": lang },
    });
    await frame.page.waitForFunction(() => document.querySelector("#panel-home .task-workbench") !== null);
    // The clock stands still between the test's steps, so every run takes exactly its 60 seconds.
    await frame.page.clock.install({ time: START_MS });
    await frame.page.clock.pauseAt(START_MS + 1000);
    await frame.page.click('.desktop-sidebar [data-panel="diagnostics"]');
    await frame.page.waitForFunction(() => document.querySelector("#panel-diagnostics [data-inventory-state='ready']")
            && document.querySelector("#panel-diagnostics [data-preview-state='ready']"));
    return frame;
}

// Answers the held poll with the reading of `second`, then lets a second pass.
async function sampleSeconds(page, from, to) {
    for (let second = from; second < to; second += 1) {
        assert.equal(
            await page.evaluate(() => window.fakeBridge.holding("diagnostics_sample")), 1, `poll at ${second}`);
        await page.evaluate((reply) => window.fakeBridge.release("diagnostics_sample", reply), reading(second));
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
