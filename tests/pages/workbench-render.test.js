// The home view as the client shows it: the real page modules in chromium, inside the frame fixture,
// over a task store fed by fake service replies and recent items kept in the page's storage. Set
// KAVRION_PAGE_SHOTS to a folder to keep the renders of both themes as PNG files.
import assert from "node:assert/strict";
import {mkdir} from "node:fs/promises";
import path from "node:path";
import {before, describe, test} from "node:test";
import {setFrame, useFrame} from "./support/browser.js";

const frame = useFrame();
const MINUTE = 60 * 1000;

// A title that would run script if it were ever inserted as markup.
const HOSTILE = `<img src=x onerror="window.injected=true">`;

const REPLIES = {
    "/api/lineups/catalog": {
        lineups: [
            {
                id: 101,
                mapId: "ascent",
                agentId: "omen",
                abilityId: "omen-ability2",
                side: "attack",
                title: "A 大烟雾 · 从 T 出生点起跳",
                previewImage: "assets/valorant/thumbnails/abilities/omen-ability2.webp"
            },
            {
                id: 233,
                mapId: "bind",
                agentId: "skye",
                abilityId: "skye-ability2",
                title: "中路闪光 · 反清点前压",
                previewImage: "https://elsewhere.example/flash.png"
            },
            {
                id: 87,
                mapId: "lotus",
                agentId: "brimstone",
                abilityId: "brimstone-ability1",
                side: "defend",
                title: "C 长廊燃烧弹 · 残局封包"
            },
            { id: 66, mapId: "ascent", agentId: "sova", abilityId: "sova-ability2", title: HOSTILE },
            { id: 12, mapId: "haven", agentId: "viper", title: "C 长廊毒幕" },
        ],
    },
    "/api/tactics/strategies": {
        strategies: [
            { strategy: { id: "s7", name: "B 点快攻 · 双闪进点", mapId: "bind", side: "attack" }, access: "owner" },
            { strategy: { id: "s9", name: "默认控图 · 中路拿控制", mapId: "ascent" }, access: "viewer" },
            { strategy: { id: "s12", name: HOSTILE, mapId: "lotus", side: "defend" }, access: "editor" },
        ],
    },
    "/api/favorites": { ids: [101, 87, 66, 404] },
};

const RECENTS = [
    { kind: "lineup", id: 101, title: "A 大烟雾", minutesAgo: 0 },
    { kind: "strategy", id: "s7", title: "B 点快攻", minutesAgo: 12 },
    { kind: "map", id: "haven", title: "隐世修所", minutesAgo: 125 },
    { kind: "lineup", id: 233, title: "中路闪光", minutesAgo: 300 },
    { kind: "lineup", id: 66, title: HOSTILE, minutesAgo: 2 * 1440 },
    { kind: "workspace", id: "training", title: "训练", minutesAgo: 3 * 1440 },
    { kind: "lineup", id: 87, title: "C 长廊燃烧弹", minutesAgo: 4 * 1440 },
    { kind: "map", id: "bind", title: "源工重镇", minutesAgo: 5 * 1440 },
];

async function mountHome() {
    await frame.page.evaluate(async ({ replies, recents, minute }) => {
        const now = Date.now();
        localStorage.setItem("kavrion.desktop.recents.v1.user-5",
            JSON.stringify(
                recents.map(({ minutesAgo, ...item }) => ({...item, openedAt: now - minutesAgo * minute }))));
        const { createTaskStore } = await import("/tasks/task-data.js");
        const { createWorkbench } = await import("/workbench/workbench.js");
        const user = { id: 5, nickname: "烟雾弹老师" };
        const api = { request: ({ path }) => Promise.resolve(structuredClone(replies[path])) };
        const host = document.getElementById("panel-home");
        host.replaceChildren();
        let workbench = null;
        const store = createTaskStore({ api, onChange: () => workbench?.render() });
        store.setIdentity(user);
        await store.load();
        workbench = createWorkbench(host, {
            getSnapshot: store.snapshot,
            getUser: () => user,
            onOpen: () => {},
            onLogin: () => {},
            onRefresh: () => store.load(),
            onRemove: (key) => store.removeRecent(key),
            onPin: () => {},
        });
    }, { replies: REPLIES, recents: RECENTS, minute: MINUTE });
}

function pageState() {
    return frame.page.evaluate(async () => {
        const images = [...document.querySelectorAll("#panel-home img")];
        await Promise.all(images.map((image) => image.decode().catch(() => {})));
        const workbench = document.querySelector(".task-workbench");
        return {
            rows: document.querySelectorAll(".task-row").length,
            footer: document.querySelector(".task-list-footer span")?.textContent,
            strategies: document.querySelectorAll(".task-strategy-list button").length,
            brokenImages: images.filter((image) => image.naturalWidth === 0).map((image) => image.getAttribute("src")),
            overflow: workbench.scrollWidth - workbench.clientWidth,
            heading: document.querySelector(".task-heading h2").textContent,
            injected: window.injected === true,
        };
    });
}

describe("the home view over fake replies", () => {
    before(mountHome);

    test("lists the recents, strategies and map shortcuts with their pictures, and runs nothing it shows", async () => {
        await setFrame(frame.page);
        const state = await pageState();
        assert.deepEqual(state, {
            rows: 7,
            footer: "显示最近 7 项",
            strategies: 3,
            brokenImages: [],
            overflow: 0,
            heading: "继续准备",
            injected: false,
        });
        const hostile
            = await frame.page.$$eval(".task-row strong", (titles) => titles.map((title) => title.textContent));
        assert.ok(hostile.includes(`<img src=x onerror="window.injected=true">`));
    });

    test("the favourites tab lists the published favourites in catalogue order", async () => {
        await setFrame(frame.page);
        await frame.page.click("[data-workbench-tab='favorites']");
        const titles
            = await frame.page.$$eval(".task-row strong", (elements) => elements.map((element) => element.textContent));
        assert.deepEqual(titles, ["A 大烟雾 · 从 T 出生点起跳", "C 长廊燃烧弹 · 残局封包", HOSTILE]);
        assert.equal(await frame.page.textContent("[data-workbench-tab='favorites'] small"), "4");
        await frame.page.click("[data-workbench-tab='recent']");
    });

    const shots = process.env.KAVRION_PAGE_SHOTS;
    const renders = [
        { theme: "dark", width: 1440, height: 940, locale: "zh-CN" },
        { theme: "light", width: 1440, height: 940, locale: "zh-CN" },
        { theme: "dark", width: 980, height: 700, locale: "en" },
        { theme: "light", width: 980, height: 700, locale: "ja" },
    ];
    for (const { theme, width, height, locale } of renders) {
        test(`${theme}, ${width} × ${height}, ${locale}: fits its panel`, async () => {
            await setFrame(frame.page, { theme, width, height, lang: locale });
            await frame.page.evaluate(async (wanted) => {
                const { setLocale } = await import("/i18n/i18n.js");
                setLocale(wanted, { persist: false });
            }, locale);
            const state = await pageState();
            assert.equal(state.overflow, 0);
            assert.deepEqual(state.brokenImages, []);
            assert.equal(state.rows, 7);
            if (shots) {
                await mkdir(shots, { recursive: true });
                const name = `home-${theme}-${width}x${height}-${locale}`;
                await frame.page.screenshot({ path: path.join(shots, `${name}.png`) });
                await frame.page.$eval("#panel-home", (panel) => (panel.scrollTop = panel.scrollHeight));
                await frame.page.screenshot({ path: path.join(shots, `${name}-end.png`) });
                await frame.page.$eval("#panel-home", (panel) => (panel.scrollTop = 0));
            }
        });
    }
});
