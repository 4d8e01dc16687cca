// Debian's chromium, driven by playwright-core, for what only a real layout engine shows: computed
// styles, geometry and screenshots. The frame fixture, the style sheets, the page modules and their
// pictures are served from disk through request interception under the application's page origin:
// no server, no network, and playwright never downloads a browser of its own.
import {readFile} from "node:fs/promises";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {after, before} from "node:test";
import {chromium} from "playwright-core";
import {brand, icon} from "../../../src-ui/icons.js";

const root = fileURLToPath(new URL("../../../", import.meta.url));
const fixtures = path.join(root, "tests/pages/fixtures");
const pages = path.join(root, "src-ui");
// The build's generated page files (the deployment values) lie over src-ui, as the packer lays them.
const generated = path.resolve(process.env.KAVRION_GENERATED_UI || path.join(root, "build/test/generated/src-ui"));
const ORIGIN = "https://oriel.localhost";

// Without the background-networking switches chromium keeps trying to reach its own services.
const LAUNCH_ARGS = [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
];

// Where a request of the fixture page is answered from, the first folder holding the file winning;
// anything else is refused.
const SOURCES = [
    { pattern: /^\/[\w-]+\.css$/, folders: [pages], type: "text/css" },
    { pattern: /^\/[\w-]+\.js$/, folders: [generated, pages], type: "text/javascript" },
    { pattern: /^\/assets\/[\w/-]+\.png$/, folders: [generated, pages], type: "image/png" },
    { pattern: /^\/assets\/[\w/-]+\.webp$/, folders: [generated, pages], type: "image/webp" },
    { pattern: /^\/art\/[\w-]+\.svg$/, folders: [fixtures], type: "image/svg+xml" },
];

// The frame fixture with its icon placeholders filled from the page's own icon module.
async function frameMarkup() {
    const text = await readFile(path.join(fixtures, "frame.html"), "utf8");
    return text.replace(/\{\{(brand|icon:(\w+))\}\}/g, (_, whole, name) => (name ? icon(name) : brand));
}

async function answer(route) {
    const { pathname } = new URL(route.request().url());
    if (pathname === "/frame.html") {
        return route.fulfill({ contentType: "text/html; charset=utf-8", body: await frameMarkup() });
    }
    const source = SOURCES.find((candidate) => candidate.pattern.test(pathname));
    if (!source) {
        return route.fulfill({ status: 404, body: "" });
    }
    for (const folder of source.folders) {
        try {
            const body = await readFile(path.join(folder, pathname));
            return route.fulfill({ contentType: source.type, body });
        } catch {
            // Not in this folder: try the next.
        }
    }
    return route.fulfill({ status: 404, body: "" });
}

// One browser for the test file that calls this, with the frame fixture open in one page that its
// tests share (`frame.page`, set once the file's set-up has run; every sheet has loaded by then).
export function useFrame() {
    const frame = { browser: null, page: null };
    before(async () => {
        frame.browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: LAUNCH_ARGS });
        frame.page = await frame.browser.newPage({ viewport: { width: 1440, height: 940 }, deviceScaleFactor: 1 });
        await frame.page.route("**/*", answer);
        await frame.page.goto(`${ORIGIN}/frame.html`, { waitUntil: "load" });
    });
    after(() => frame.browser?.close());
    return frame;
}

const DEFAULT_STATE = {
    width: 1440,
    height: 940,
    theme: "dark",
    lang: "zh-CN",
    motion: "on",
    reducedMotion: "no-preference",
    panel: "panel-home",
    menuOpen: false,
};

// Puts the fixture in one state: window size, root attributes, the shown panel and the drawer.
// Anything not given returns to the default, so tests sharing a page cannot leak into each other.
export async function setFrame(page, changes = {}) {
    const state = {...DEFAULT_STATE, ...changes };
    await page.setViewportSize({ width: state.width, height: state.height });
    await page.emulateMedia({ reducedMotion: state.reducedMotion });
    await page.evaluate((wanted) => {
        const rootElement = document.documentElement;
        rootElement.setAttribute("data-theme", wanted.theme);
        rootElement.setAttribute("lang", wanted.lang);
        rootElement.setAttribute("data-motion", wanted.motion);
        for (const panel of document.querySelectorAll(".desktop-panel")) {
            panel.hidden = panel.id !== wanted.panel;
        }
        document.querySelector(".desktop-layout").classList.toggle("menu-open", wanted.menuOpen);
        document.getElementById("toast").classList.remove("visible");
        const dialog = document.getElementById("search-dialog");
        if (dialog.open) {
            dialog.close();
        }
        for (const animation of document.getAnimations()) {
            animation.finish();
        }
    }, state);
}

// Computed values of one element (or its ::before or ::after), by property name.
export function computed(page, selector, properties, pseudo = null) {
    return page.$eval(
        selector,
        (element, [names, pseudoElement]) => {
            const style = getComputedStyle(element, pseudoElement);
            return Object.fromEntries(names.map((name) => [name, style.getPropertyValue(name).trim()]));
        },
        [properties, pseudo],
    );
}

export function box(page, selector) {
    return page.$eval(selector, (element) => element.getBoundingClientRect().toJSON());
}
