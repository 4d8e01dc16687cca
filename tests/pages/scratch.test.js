import {test} from "node:test";
import {ACCOUNT, openFrame, useBrowser} from "./support/frame-harness.js";
const holder = useBrowser();
test("scratch", async () => {
    for (const lang of ["en", "ja", "ko", "zh-TW"]) {
    const f = await openFrame(holder.browser, {bridge: {api: {"/api/account": {user: ACCOUNT}}}, storage: {"kavrion.language.v1": lang}});
    await f.page.waitForSelector("#panel-home .task-workbench");
    const out = new Set();
    for (const panel of ["settings", "tools", "diagnostics", "maps"]) {
        await f.page.click(`.desktop-sidebar [data-panel="${panel}"]`);
        await f.page.waitForTimeout(200);
        const texts = await f.page.evaluate(() => { const r = []; const w = document.createTreeWalker(document.querySelector(".desktop-root"), NodeFilter.SHOW_TEXT); while (w.nextNode()) { const n = w.currentNode; if (n.parentElement.closest("[hidden]")) continue; if (/[\u4e00-\u9fff]/.test(n.textContent)) r.push(n.textContent.trim()); } for (const e of document.querySelectorAll("[aria-label],[title],[placeholder]")) for (const a of ["aria-label","title","placeholder"]) { const v = e.getAttribute(a); if (v && /[\u4e00-\u9fff]/.test(v)) r.push(a + ":" + v); } return r; });
        texts.forEach((t) => out.add(t));
    }
    if (lang === "en") { await f.page.keyboard.press("Control+K"); await f.page.waitForTimeout(300); out.add("DIALOG:" + await f.page.evaluate(() => [...document.querySelectorAll("#search-dialog *")].map(e => e.childElementCount === 0 ? e.textContent : "").filter(t => /[\u4e00-\u9fff]/.test(t)).join("|"))); }
    console.log(lang, JSON.stringify([...out]));
    await f.close();
    }
});
