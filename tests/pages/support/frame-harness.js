// The main page in chromium against the scripted bridge: a fresh browsing context per page, so that
// every test starts with its own page storage, and one browser per test file.
import assert from "node:assert/strict";
import {after, before} from "node:test";
import {fileURLToPath} from "node:url";
import {launchBrowser, PAGE_ORIGIN, servePages} from "./browser.js";

const BRIDGE_SCRIPT = fileURLToPath(new URL("../fixtures/scripted-bridge.js", import.meta.url));

export const ACCOUNT = Object.freeze({id: 7, nickname: "烟雾弹老师", email: "smoke@kavrion.example"});
export const OTHER_ACCOUNT = Object.freeze({id: 8, nickname: "闪光弹老师", email: "flash@kavrion.example"});
export const WORKSPACE_STUB = Object.freeze({"/workspace/full-workspace.js": "stub-full-workspace.js"});

export function useBrowser() {
    const holder = { browser: null };
    before(async () => { holder.browser = await launchBrowser(); });
    after(() => holder.browser?.close());
    return holder;
}

function storageEntries(storage) {
    return Object.fromEntries(Object.entries(storage).map(
        ([key, value]) => [key, typeof value === "string" ? value : JSON.stringify(value)]));
}

// Opens the main page. `bridge` is the scripted bridge's set-up, or null for a plain browser;
// `storage` holds the page storage's entries before the first load; `stubs` stands in for modules;
// `before` runs in the page before any of its scripts.
export async function openFrame(
    browser, {bridge = {}, storage = {}, stubs = {}, before, width = 1440, height = 940} = {}) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
    await servePages(context, stubs);
    await context.addInitScript((entries) => {
        if (window.sessionStorage.getItem("seeded") === null) {
            for (const [key, value] of Object.entries(entries)) {
                window.localStorage.setItem(key, value);
            }
            window.sessionStorage.setItem("seeded", "");
        }
    }, storageEntries(storage));
    if (before) {
        await context.addInitScript(before);
    }
    if (bridge) {
        await context.addInitScript((setup) => { window.__BRIDGE_SETUP__ = setup; }, bridge);
        await context.addInitScript({ path: BRIDGE_SCRIPT });
    }
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    await page.goto(`${PAGE_ORIGIN}/index.html`);
    return { page, errors, close: () => context.close() };
}

// Opens the main page as openFrame does, shows the sidebar's `panel` once the workbench stands,
// waits for `ready` in it and runs `body` on the page, which must end without a page error.
export async function withFramePanel(browser, options, {panel, ready}, body) {
    const frame = await openFrame(browser, options);
    try {
        await frame.page.waitForFunction(() => document.querySelector("#panel-home .task-workbench") !== null);
        await frame.page.click(`.desktop-sidebar [data-panel="${panel}"]`);
        await frame.page.waitForSelector(ready);
        await body(frame.page);
        assert.deepEqual(frame.errors, []);
    } finally {
        await frame.close();
    }
}

export function windowReady(page) {
    return page.waitForFunction(() => document.documentElement.hasAttribute("data-window-ready"));
}

export function calls(page, command) {
    return page.evaluate((name) => window.fakeBridge.named(name), command);
}

export function screen(page) {
    return page.evaluate(() => document.documentElement.dataset.screen);
}
