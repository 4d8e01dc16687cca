// The settings view in the real main page in chromium, signed in against the scripted bridge: at
// 1280 × 720 in the languages whose texts run longest, every control stays inside its card. Set
// KAVRION_PAGE_SHOTS to a folder to keep the renders as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {test} from "node:test";
import {ACCOUNT, useBrowser, withFramePanel} from "./support/frame-harness.js";
import {textFit} from "./support/text-fit.js";

const holder = useBrowser();
const shots = process.env.KAVRION_PAGE_SHOTS;

for (const lang of ["ja", "en"]) {
    test(`1280 × 720, ${lang}: the website entry's select and every other control stay inside their cards`,
        async () => {
            const options = {
                bridge: { api: { "/api/account": { user: ACCOUNT } } },
                storage: { "kavrion.desktop.preferences": { theme: "light" }, "kavrion.language.v1": lang },
                width: 1280,
                height: 720,
            };
            await withFramePanel(holder.browser, options, { panel: "settings", ready: "[data-workspace-entry]" },
                async (page) => {
                    assert.deepEqual(await textFit(page, { panel: "#panel-settings", boxes: [".settings-card"] }),
                        { sideways: 0, escaping: [], cutWithoutTitle: [] });
                    if (shots) {
                        await mkdir(shots, { recursive: true });
                        await page.$eval(
                            "[data-workspace-entry]", (select) => select.scrollIntoView({ block: "center" }));
                        await page.screenshot({ path: path.join(shots, `settings-1280-${lang}.png`) });
                    }
                });
        });
}
