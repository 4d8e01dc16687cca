// A workspace panel in chromium on the frame fixture: the browser preview, the failure panel and the
// question before the tactics editor is left, in both themes at the client's default size and below
// the narrow breakpoint. Set KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, describe, test} from "node:test";
import {computed, setFrame, useFrame} from "./support/browser.js";

const frame = useFrame();
const shots = process.env.KAVRION_PAGE_SHOTS;

before(async () => {
    if (shots) {
        await mkdir(shots, { recursive: true });
    }
});

// Mounts a controller in a fresh workspace panel of the fixture and shows that panel. In the client
// form every command answers null except those given in `refusals`, which reject with their text.
async function showWorkspace(page, { id, initialPath, native, refusals = {}, then = null }) {
    await page.evaluate(async ({ id, initialPath, native, refusals, then }) => {
        const { mountFullWorkspace } = await import("/workspace/full-workspace.js");
        window.workspaceControllers ??= new Map();
        await window.workspaceControllers.get(id)?.destroy();
        document.getElementById(`panel-${id}`)?.remove();
        const host = document.createElement("section");
        host.id = `panel-${id}`;
        host.className = "desktop-panel";
        document.querySelector(".desktop-panels").append(host);
        const invoke
            = (name) => (Object.hasOwn(refusals, name) ? Promise.reject(refusals[name]) : Promise.resolve(null));
        const controller = mountFullWorkspace(host, {
            id,
            initialPath,
            native,
            invoke,
            listen: async () => () => {},
            getTheme: () => document.documentElement.dataset.theme,
        });
        window.workspaceControllers.set(id, controller);
        await controller.setVisible(true);
        if (then) {
            await controller.open(then);
        }
    }, { id, initialPath, native, refusals, then });
}

async function render(page, name) {
    if (shots) {
        await page.screenshot({ path: path.join(shots, `${name}.png`) });
    }
}

function geometry(page, id) {
    return page.evaluate((panelId) => {
        const rect = (element) => element.getBoundingClientRect();
        const host = document.getElementById(panelId);
        const heading = host.querySelector(".full-workspace-state h2");
        const sketch = host.querySelector(".full-workspace-sketch");
        return {
            host: rect(host).toJSON(),
            viewport: rect(host.querySelector(".full-workspace-viewport")).toJSON(),
            headingCentre: rect(heading).left + rect(heading).width / 2,
            columns: sketch ? [...sketch.children].map((column) => Math.round(rect(column).width)) : [],
            sketchWidth: sketch ? rect(sketch).width : 0,
        };
    }, `panel-${id}`);
}

describe("the browser preview", () => {
    const cases = [
        { theme: "dark", width: 1440, height: 940, ratio: 2 },
        { theme: "light", width: 1440, height: 940, ratio: 2 },
        { theme: "dark", width: 560, height: 700, ratio: 1.5 },
    ];
    for (const { theme, width, height, ratio } of cases) {
        test(`${theme} at ${width} × ${height}`, async () => {
            await setFrame(frame.page, { theme, width, height, panel: "panel-full-maps" });
            await showWorkspace(frame.page, { id: "full-maps", native: false });
            const shape = await geometry(frame.page, "full-maps");
            assert.deepEqual(shape.viewport, shape.host, "the viewport fills the panel");
            assert.ok(Math.abs(shape.headingCentre - (shape.host.left + shape.host.width / 2)) < 1, "centred");
            assert.ok(shape.sketchWidth <= 660);
            const [left, middle, right] = shape.columns;
            assert.equal(left, right);
            assert.ok(Math.abs(middle / left - ratio) < 0.05, `middle column ${middle} against ${left}`);
            const middleFill = await computed(
                frame.page, "#panel-full-maps .full-workspace-sketch > div:nth-child(2)", ["background-color"]);
            const page = await computed(frame.page, "body", ["background-color"]);
            assert.equal(middleFill["background-color"], page["background-color"]);
            await render(frame.page, `workspace-preview-${theme}-${width}x${height}`);
        });
    }
});

describe("inside the client", () => {
    for (const theme of ["dark", "light"]) {
        test(`${theme}: a failure shows the red mark, the text and a 44 px retry button`, async () => {
            await setFrame(frame.page, { theme, panel: "panel-full-maps" });
            await showWorkspace(frame.page,
                { id: "full-maps", native: true, refusals: { open_workspace: "暂时找不到可用连接，请稍后重试" } });
            const icon
                = await computed(frame.page, "#panel-full-maps .full-workspace-state > .icon", ["width", "color"]);
            const accent = await computed(frame.page, ".desktop-sidebar [aria-current='page'] .icon", ["color"]);
            assert.deepEqual(icon, { width: "36px", color: accent.color });
            const button = await computed(frame.page, "#panel-full-maps [data-workspace-action='retry']", ["height"]);
            assert.equal(button.height, "44px");
            await render(frame.page, `workspace-failure-${theme}`);
        });
    }

    const dialogCases = [
        { theme: "dark", width: 1440, height: 940, dialogWidth: 460, shared: false },
        { theme: "light", width: 1440, height: 940, dialogWidth: 460, shared: false },
        { theme: "dark", width: 420, height: 700, dialogWidth: 388, shared: true },
    ];
    for (const { theme, width, height, dialogWidth, shared } of dialogCases) {
        test(`${theme} at ${width} × ${height}: the question before the tactics editor is left`, async () => {
            await setFrame(frame.page, { theme, width, height, panel: "panel-full-tactics" });
            await showWorkspace(frame.page,
                { id: "full-tactics", initialPath: "/tactics?strategy=4", native: true, then: "/tactics?strategy=9" });
            const shape = await frame.page.evaluate(() => {
                const dialog = document.querySelector("#panel-full-tactics .full-workspace-confirm");
                const [cancel, confirm] = dialog.querySelectorAll("button");
                return {
                    open: dialog.open,
                    width: dialog.getBoundingClientRect().width,
                    backdrop: getComputedStyle(dialog, "::backdrop").backgroundColor,
                    buttons: [cancel, confirm].map((button) => button.getBoundingClientRect().toJSON()),
                    right: dialog.getBoundingClientRect().right,
                };
            });
            assert.equal(shape.open, true);
            assert.equal(shape.width, dialogWidth);
            assert.equal(shape.backdrop, "rgba(0, 0, 0, 0.533)");
            const [cancel, confirm] = shape.buttons;
            assert.deepEqual([cancel.height, confirm.height], [44, 44]);
            assert.equal(Math.abs(cancel.width - confirm.width) < 1, shared, "buttons share the row");
            assert.ok(shape.right - confirm.right < 30, "the buttons sit at the right edge");
            await render(frame.page, `workspace-confirm-${theme}-${width}x${height}`);
            await frame.page.keyboard.press("Escape");
            assert.equal(await frame.page.evaluate(
                             () => document.querySelector("#panel-full-tactics .full-workspace-confirm").open),
                false);
        });
    }
});
