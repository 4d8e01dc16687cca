// The frame's geometry in chromium: the sidebar and page bar at each breakpoint, the drawer, the
// rectangle a workspace view is laid over, and whole-window renders of both themes at the client's
// default and smallest sizes. Set KAVRION_PAGE_SHOTS to a folder to keep those renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, describe, test} from "node:test";
import {box, computed, setFrame, useFrame} from "./support/browser.js";

const frame = useFrame();

function frameGeometry() {
    return frame.page.evaluate(() => {
        const rect = (selector) => document.querySelector(selector).getBoundingClientRect();
        const home = document.querySelector(".desktop-sidebar [data-panel='home']");
        return {
            sidebar: rect(".desktop-sidebar").width,
            button: home.getBoundingClientRect().height,
            labelShown: getComputedStyle(home.querySelector("span")).display !== "none",
            pagebar: rect(".desktop-pagebar").height,
            captionButtons: getComputedStyle(document.querySelector(".window-actions")).display !== "none",
        };
    });
}

describe("breakpoints", () => {
    const cases = [
        {width: 1440, height: 940, sidebar: 184, button: 43, labelShown: true, pagebar: 56},
        {width: 1101, height: 940, sidebar: 184, button: 43, labelShown: true, pagebar: 56},
        {width: 1100, height: 940, sidebar: 168, button: 43, labelShown: true, pagebar: 56},
        {width: 1700, height: 940, sidebar: 200, button: 45, labelShown: true, pagebar: 56},
        {width: 751, height: 940, sidebar: 168, button: 43, labelShown: true, pagebar: 56},
        {width: 750, height: 940, sidebar: 66, button: 43, labelShown: false, pagebar: 56},
        {width: 1440, height: 760, sidebar: 184, button: 39, labelShown: true, pagebar: 56},
        {width: 1440, height: 761, sidebar: 184, button: 43, labelShown: true, pagebar: 56},
        {width: 751, height: 760, sidebar: 168, button: 39, labelShown: true, pagebar: 56},
        {width: 750, height: 760, sidebar: 66, button: 43, labelShown: false, pagebar: 56},
        {width: 980, height: 700, sidebar: 168, button: 39, labelShown: true, pagebar: 56},
        {width: 601, height: 800, sidebar: 66, button: 43, labelShown: false, pagebar: 56},
    ];
    for (const {width, height, ...expected} of cases) {
        test(`${width} × ${height}`, async () => {
            await setFrame(frame.page, {width, height});
            assert.deepEqual(await frameGeometry(), {...expected, captionButtons: true});
        });
    }

    test("the search button shrinks to an icon up to 750 px wide", async () => {
        const cases = [
            {width: 1440, size: [216, 34], label: true},
            {width: 1100, size: [192, 34], label: true},
            {width: 750, size: [36, 36], label: false},
        ];
        for (const {width, size, label} of cases) {
            await setFrame(frame.page, {width, height: 800});
            const command = await frame.page.$eval(".desktop-command", (element) => ({
                size: [element.getBoundingClientRect().width, element.getBoundingClientRect().height],
                label: getComputedStyle(element.querySelector("span")).display !== "none",
                key: getComputedStyle(element.querySelector("kbd")).display !== "none",
            }));
            assert.deepEqual(command, {size, label, key: label}, `${width} px`);
        }
    });

    test("the sidebar's entries scroll above the bottom group when the window is short", async () => {
        await setFrame(frame.page, {width: 1440, height: 520});
        const fit = await frame.page.evaluate(() => {
            const nav = document.querySelector(".desktop-sidebar nav");
            const bottom = document.querySelector(".desktop-sidebar-bottom");
            return {
                scrolls: nav.scrollHeight > nav.clientHeight,
                overlap: nav.getBoundingClientRect().bottom > bottom.getBoundingClientRect().top,
                scrollbar: nav.offsetWidth - nav.clientWidth,
            };
        });
        assert.deepEqual(fit, {scrolls: true, overlap: false, scrollbar: 0});
    });
});

describe("drawer up to 600 px wide", () => {
    test("closed: out of the grid, slid out of view, caption buttons gone", async () => {
        await setFrame(frame.page, {width: 600, height: 800});
        const geometry = await frameGeometry();
        assert.equal(geometry.pagebar, 54);
        assert.equal(geometry.captionButtons, false);
        const sidebar = await box(frame.page, ".desktop-sidebar");
        assert.ok(sidebar.right <= 0, `sidebar right edge ${sidebar.right}`);
        const main = await box(frame.page, ".desktop-main");
        assert.deepEqual([main.left, main.width], [0, 600]);
        const scrim = await computed(frame.page, ".desktop-menu-scrim", ["display"]);
        assert.equal(scrim.display, "none");
    });

    test("open: 220 px from under the title bar, labels shown, a scrim below it", async () => {
        await setFrame(frame.page, {width: 600, height: 800, menuOpen: true});
        const sidebar = await box(frame.page, ".desktop-sidebar");
        assert.deepEqual([sidebar.left, sidebar.top, sidebar.width, sidebar.height], [0, 48, 220, 752]);
        const geometry = await frameGeometry();
        assert.equal(geometry.labelShown, true);
        const scrim = await frame.page.$eval(".desktop-menu-scrim", (element) => ({
            rect: element.getBoundingClientRect().toJSON(),
            background: getComputedStyle(element).backgroundColor,
            layer: getComputedStyle(element).zIndex,
            sidebarLayer: getComputedStyle(document.querySelector(".desktop-sidebar")).zIndex,
        }));
        assert.deepEqual([scrim.rect.top, scrim.rect.height, scrim.rect.width], [48, 752, 600]);
        assert.equal(scrim.background, "rgba(0, 0, 0, 0.467)");
        assert.deepEqual([scrim.layer, scrim.sidebarLayer], ["79", "80"]);
    });
});

describe("workspace view rectangle", () => {
    const cases = [
        {width: 1440, height: 940, rect: [184, 104, 1256, 836]},
        {width: 980, height: 700, rect: [168, 104, 812, 596]},
        {width: 1700, height: 760, rect: [200, 104, 1500, 656]},
        {width: 700, height: 700, rect: [66, 104, 634, 596]},
        {width: 600, height: 700, rect: [0, 102, 600, 598]},
    ];
    for (const {width, height, rect} of cases) {
        test(`${width} × ${height}`, async () => {
            await setFrame(frame.page, {width, height, panel: "panel-full-maps"});
            const host = await frame.page.$eval("#panel-full-maps", (element) => ({
                rect: (({left, top, width: w, height: h}) => [left, top, w, h])(element.getBoundingClientRect()),
                gutter: element.offsetWidth - element.clientWidth,
                overflow: getComputedStyle(element).overflow,
            }));
            assert.deepEqual(host, {rect, gutter: 0, overflow: "hidden"});
            assert.ok(rect[1] >= 44, "below the line the native side insists on");
        });
    }

    test("other panels keep a stable 7 px scroll-bar gutter", async () => {
        await setFrame(frame.page, {panel: "panel-tools"});
        const gutter = await frame.page.$eval("#panel-tools", (element) => ({
            gutter: element.offsetWidth - element.clientWidth,
            scrolls: element.scrollHeight > element.clientHeight,
        }));
        assert.deepEqual(gutter, {gutter: 7, scrolls: false});
    });
});

describe("whole window", () => {
    const shots = process.env.KAVRION_PAGE_SHOTS;
    const views = ["panel-home", "panel-tools", "panel-settings", "panel-home-first-run"];
    const sizes = [
        [1440, 940],
        [980, 700],
    ];

    before(async () => {
        if (shots) {
            await mkdir(shots, {recursive: true});
        }
    });

    for (const theme of ["dark", "light"]) {
        for (const [width, height] of sizes) {
            test(`${theme} at ${width} × ${height}: the frame fills the window and never scrolls`, async () => {
                for (const panel of views) {
                    await setFrame(frame.page, {theme, width, height, panel});
                    const extent = await frame.page.evaluate(() => {
                        const scroller = document.scrollingElement;
                        const frame = document.querySelector(".desktop-root").getBoundingClientRect();
                        return {
                            scroll: [scroller.scrollWidth, scroller.scrollHeight],
                            frame: [frame.width, frame.height],
                        };
                    });
                    assert.deepEqual(extent, {scroll: [width, height], frame: [width, height]}, panel);
                    if (shots) {
                        await frame.page.screenshot({path: path.join(shots, `${panel}-${theme}-${width}x${height}.png`)});
                    }
                }
            });
        }
    }
});
