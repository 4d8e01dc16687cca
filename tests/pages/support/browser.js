// Debian's chromium, driven by playwright-core, for what only a real layout engine shows: computed
// styles, geometry and screenshots. The fixture pages, the style sheets, the page modules and their
// assets are served from disk through request interception under the application's page origin: no
// server, no network, and playwright never downloads a browser of its own.
import {readFile} from "node:fs/promises";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {after, before} from "node:test";
import {chromium} from "playwright-core";
import {brand, icon} from "../../../src-ui/common/icons.js";

const root = fileURLToPath(new URL("../../../", import.meta.url));
const fixtures = path.join(root, "tests/pages/fixtures");
export const ORIGIN = "https://oriel.localhost";

// Without the background-networking switches chromium keeps trying to reach its own services.
export const LAUNCH_ARGS = [
    "--no-sandbox",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
];

const generated = process.env.KAVRION_GENERATED_UI || path.join(root, "build/test/generated/src-ui");

// Where a request of a fixture page is answered from; anything else is refused. The page modules come
// from src-ui with the build's generated files laid over it, as the asset packer does.
const SOURCES = [
    { pattern: /^\/styles\/[\w-]+\.css$/, folders: [path.join(root, "src-ui")], type: "text/css" },
    { pattern: /^\/art\/[\w-]+\.svg$/, folders: [fixtures], type: "image/svg+xml" },
    { pattern: /^\/fixtures\/[\w-]+\.js$/, folders: [path.join(root, "tests/pages")], type: "text/javascript" },
    { pattern: /^\/([\w-]+\/)?[\w-]+\.js$/, folders: [generated, path.join(root, "src-ui")], type: "text/javascript" },
    { pattern: /^\/assets\/[\w/-]+\.png$/, folders: [generated, path.join(root, "src-ui")], type: "image/png" },
    { pattern: /^\/assets\/[\w/-]+\.webp$/, folders: [generated, path.join(root, "src-ui")], type: "image/webp" },
    { pattern: /^\/assets\/[\w/-]+\.mp4$/, folders: [path.join(root, "src-ui")], type: "video/mp4" },
    { pattern: /^\/assets\/[\w/-]+\.woff2$/, folders: [path.join(root, "src-ui")], type: "font/woff2" },
    { pattern: /^\/assets\/[\w-]+\.ico$/, folders: [generated], type: "image/x-icon" },
];

// The style sheet links of the main window's document, in its order: the fixtures take the real
// cascade, so a later sheet that overrides an earlier one is seen as in the client.
async function mainWindowSheets() {
    const index = await readFile(path.join(root, "src-ui/index.html"), "utf8");
    return index.match(/<link rel="stylesheet" href="styles\/[\w-]+\.css" \/>/g).join("\n    ");
}

// A fixture page with its style sheets and icon placeholders filled; a page that is no fixture is the
// application's own.
async function pageMarkup(name) {
    let text;
    try {
        text = await readFile(path.join(fixtures, name), "utf8");
    } catch {
        return readFile(path.join(root, "src-ui", name), "utf8");
    }
    const sheets = text.includes("{{styles}}") ? await mainWindowSheets() : "";
    return text.replaceAll("{{styles}}", sheets)
        .replace(/\{\{(brand|icon:(\w+))\}\}/g, (_, whole, name) => (name ? icon(name) : brand));
}

async function fileOf(source, pathname) {
    for (const folder of source.folders) {
        try {
            return await readFile(path.join(folder, pathname));
        } catch {
            // Not in this folder; the next one may hold it.
        }
    }
    return null;
}

async function answer(route, stubs) {
    const { pathname } = new URL(route.request().url());
    if (Object.hasOwn(stubs, pathname) && stubs[pathname] === null) {
        return route.fulfill({ status: 404, body: "" });
    }
    if (Object.hasOwn(stubs, pathname)) {
        const body = await readFile(path.join(fixtures, stubs[pathname]));
        return route.fulfill({ contentType: "text/javascript", body });
    }
    if (/^\/[\w-]+\.html$/.test(pathname)) {
        return route.fulfill({ contentType: "text/html; charset=utf-8", body: await pageMarkup(pathname.slice(1)) });
    }
    const source = SOURCES.find((candidate) => candidate.pattern.test(pathname));
    const body = source ? await fileOf(source, pathname) : null;
    return body ? route.fulfill({ contentType: source.type, body }) : route.fulfill({ status: 404, body: "" });
}

export const PAGE_ORIGIN = ORIGIN;

export function launchBrowser() {
    return chromium.launch({ executablePath: "/usr/bin/chromium", args: LAUNCH_ARGS });
}

// Answers every request of a page or browser context from disk. `stubs` maps a path to a script under
// tests/pages/fixtures that stands in for it, such as a page module this build does not include, or to
// null for a file that is not served.
export function servePages(target, stubs = {}) {
    return target.route("**/*", (route) => answer(route, stubs));
}

// One browser for the test file that calls this, with a fixture page open in one page that its tests
// share (`frame.page`, set once the file's set-up has run; every sheet has loaded by then).
export function usePage(address) {
    const frame = { browser: null, page: null };
    before(async () => {
        frame.browser = await launchBrowser();
        frame.page = await frame.browser.newPage({ viewport: { width: 1440, height: 940 }, deviceScaleFactor: 1 });
        await servePages(frame.page);
        await frame.page.goto(`${ORIGIN}${address}`, { waitUntil: "load" });
    });
    after(() => frame.browser?.close());
    return frame;
}

// The frame fixture: the main window's frame with one instance of each view.
export function useFrame() {
    return usePage("/frame.html");
}

// The window's size and the root's theme, language and motion, as every fixture page starts.
export const WINDOW_DEFAULTS = Object.freeze({
    width: 1440,
    height: 940,
    theme: "dark",
    lang: "zh-CN",
    motion: "on",
    reducedMotion: "no-preference",
});

// Sizes the window, answers the reduced-motion query and sets the root's attributes.
export async function setWindow(page, state) {
    await page.setViewportSize({ width: state.width, height: state.height });
    await page.emulateMedia({ reducedMotion: state.reducedMotion });
    await page.evaluate((wanted) => {
        const rootElement = document.documentElement;
        rootElement.setAttribute("data-theme", wanted.theme);
        rootElement.setAttribute("lang", wanted.lang);
        rootElement.setAttribute("data-motion", wanted.motion);
    }, state);
}

const DEFAULT_STATE = {
    ...WINDOW_DEFAULTS,
    panel: "panel-home",
    menuOpen: false
};

// Puts the fixture in one state: window size, root attributes, the shown panel and the drawer.
// Anything not given returns to the default, so tests sharing a page cannot leak into each other.
export async function setFrame(page, changes = {}) {
    const state = {...DEFAULT_STATE, ...changes };
    await setWindow(page, state);
    await page.evaluate((wanted) => {
        for (const panel of document.querySelectorAll(".desktop-panel")) {
            panel.hidden = panel.id !== wanted.panel;
        }
        document.querySelector(".desktop-layout").classList.toggle("menu-open", wanted.menuOpen);
        document.getElementById("toast").classList.remove("visible");
        const dialog = document.getElementById("search-dialog");
        if (dialog.open) {
            dialog.close();
        }
        // A busy spinner turns for as long as it shows; everything else is brought to its end.
        for (const animation of document.getAnimations()) {
            if (animation.effect.getTiming().iterations !== Infinity) {
                animation.finish();
            }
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
