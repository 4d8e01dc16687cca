import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, describe, test} from "node:test";

import {setLocale, t} from "../../src-ui/i18n/i18n.js";
import {createTaskStore} from "../../src-ui/tasks/task-data.js";
import {createWorkbench} from "../../src-ui/workbench/workbench.js";
import {fakeApi, memoryStorage} from "./support/fake-api.js";

const { document } = dom.window;
const MINUTE = 60 * 1000;
const HOSTILE = `<img src=x onerror="alert('x')">&"`;

function lineup(id, extra = {}) {
    return { id, mapId: "ascent", title: `点位 ${id}`, agentId: "omen", ...extra };
}

// A task store fed by fake replies: what the home page reads in the client.
async function feedStore(
    { recents = [], lineups = [], strategies = [], favorites = [], signedIn = true, fail = [] } = {}) {
    const namespace = signedIn ? "user-5" : "guest";
    const api = fakeApi();
    const store
        = createTaskStore({ api, storage: memoryStorage({ [`kavrion.desktop.recents.v1.${namespace}`]: recents }) });
    store.setIdentity(signedIn ? { id: 5 } : null);
    const loaded = store.load();
    const replies = [
        ["/api/lineups/catalog", "lineups", lineups],
        ["/api/tactics/strategies", "strategies", { strategies }],
        ["/api/favorites", "favorites", { ids: favorites }],
    ];
    for (const [path, key, reply] of replies.slice(0, signedIn ? 3 : 1)) {
        await (fail.includes(key) ? api.fail(path) : api.reply(path, reply));
    }
    await loaded;
    return store;
}

const mounted = [];
afterEach(() => {
    for (const { workbench, host } of mounted.splice(0)) {
        workbench.destroy();
        host.remove();
    }
    setLocale("zh-CN", { persist: false });
});

// The home page over a task store, a snapshot or a function giving one, with every callback recorded.
function mount(data, {
    user = {
        id: 5
    },
    pin = true
} = {}) {
    const source = typeof data?.snapshot === "function" ? data.snapshot : data;
    const host = document.createElement("section");
    document.body.append(host);
    const calls = [];
    const record = (name) => (...args) => calls.push([name, ...args]);
    const deps = {
        getSnapshot: () => (typeof source === "function" ? source() : source),
        getUser: () => user,
        onOpen: record("open"),
        onLogin: record("login"),
        onRefresh: record("refresh"),
        onRemove: record("remove"),
        onPin: pin ? record("pin") : null,
    };
    const workbench = createWorkbench(host, deps);
    mounted.push({ workbench, host });
    const $ = (selector) => host.querySelector(selector);
    const $$ = (selector) => [...host.querySelectorAll(selector)];
    return { host, calls, workbench, $, $$, text: (selector) => $(selector)?.textContent.trim() };
}

function recent(n, minutesAgo = n) {
    return { kind: "lineup", id: n, title: `最近 ${n}`, mapId: "bind", openedAt: Date.now() - minutesAgo * MINUTE };
}

describe("escaping", () => {
    test("titles, names and errors from outside are shown as text, never as markup", async () => {
        const store = await feedStore({
            lineups: [lineup(1, { title: HOSTILE, previewImage: `javascript:alert(1)"` })],
            recents: [{ kind: "lineup", id: 77, title: HOSTILE }, { kind: "lineup", id: 1, title: "x" }],
            strategies: [{ strategy: { id: "s1", name: HOSTILE, mapId: "bind" }, access: HOSTILE }],
            favorites: [1],
        });
        const page = mount(store);
        const check = () => {
            assert.equal(page.$$("[onerror]").length, 0);
            assert.ok(page.$$("img").every((image) => image.getAttribute("src").startsWith("assets/")));
        };
        check();
        assert.equal(page.text(".task-row .task-label strong"), HOSTILE);
        assert.equal(page.$(".task-pin").getAttribute("aria-label"), `把 ${HOSTILE} 固定到副屏`);
        assert.equal(page.$(".task-remove").getAttribute("aria-label"), `移除 ${HOSTILE} 的最近记录`);
        assert.equal(page.text(".task-strategy-list strong"), HOSTILE);
        page.$("[data-workbench-tab='favorites']").click();
        check();
        assert.equal(page.text(".task-row strong"), HOSTILE);
        const hostile = mount({
            recents: [{ key: HOSTILE, kind: HOSTILE, id: HOSTILE, title: "t", path: HOSTILE, openedAt: 0 }],
            errors: { storage: HOSTILE },
            lineups: [],
            strategies: [],
            favorites: []
        });
        assert.equal(hostile.$(".task-open").dataset.taskPath, HOSTILE);
        assert.equal(hostile.$(".task-remove").dataset.removeRecent, HOSTILE);
        assert.equal(hostile.text(".task-data-notice"), HOSTILE);
        assert.equal(hostile.$$("[onerror]").length, 0);
    });
});

describe("the activity list", () => {
    test("eight items show seven rows and the footer; seven show no footer", async () => {
        const eight = mount(await feedStore({ recents: [...Array(8).keys()].map((n) => recent(n + 1)) }));
        assert.equal(eight.$$(".task-row").length, 7);
        assert.equal(eight.text(".task-list-footer span"), "显示最近 7 项");
        assert.equal(eight.$(".task-list-footer button").dataset.workbench, "search");
        assert.equal(eight.text("[data-workbench-tab='recent'] small"), "8");
        const seven = mount(await feedStore({ recents: [...Array(7).keys()].map((n) => recent(n + 1)) }));
        assert.equal(seven.$$(".task-row").length, 7);
        assert.equal(seven.$(".task-list-footer"), null);
        const favorites = mount(await feedStore(
            { lineups: [...Array(9).keys()].map((n) => lineup(n + 1)), favorites: [1, 2, 3, 4, 5, 6, 7, 8, 9] }));
        favorites.$("[data-workbench-tab='favorites']").click();
        assert.equal(favorites.$$(".task-row").length, 7);
        assert.equal(favorites.$(".task-list-footer button").dataset.taskPath, "/favorites");
    });

    test("times read in minutes, hours, then as a date", async () => {
        const now = Date.now();
        const cases = [
            { minutesAgo: -5, expected: "刚刚" },
            { minutesAgo: 0, expected: "刚刚" },
            { minutesAgo: 59, expected: "59 分钟前" },
            { minutesAgo: 60, expected: "1 小时前" },
            { minutesAgo: 1439, expected: "23 小时前" },
            {
                minutesAgo: 1440,
                expected:
                    new Intl.DateTimeFormat("zh-CN", { month: "numeric", day: "numeric" }).format(now - 1440 * MINUTE),
            },
        ];
        const page = mount(await feedStore({ recents: cases.map((c, index) => recent(index + 1, c.minutesAgo)) }));
        const times = Object.fromEntries(
            page.$$(".task-row")
                .map((row) => [row.querySelector("strong").textContent, row.querySelector(".task-time").textContent]));
        cases.forEach((c, index) => assert.equal(times[`最近 ${index + 1}`], c.expected, `${c.minutesAgo} min`));
    });

    test("pin buttons only with onPin, and only on lineups", async () => {
        const store = await feedStore({
            recents: [
                recent(4),
                { kind: "map", id: "bind", title: "源工重镇", openedAt: 1 },
                { kind: "strategy", id: "s9", title: "战术", openedAt: 1 },
                { kind: "workspace", id: "maps", title: "点位库", openedAt: 1 },
            ]
        });
        const withPin = mount(store);
        assert.deepEqual(withPin.$$(".task-pin").map((button) => button.dataset.pinLineup), ["4"]);
        assert.equal(withPin.$(".task-pin").title, "固定到副屏");
        withPin.$(".task-pin svg").dispatchEvent(new dom.window.MouseEvent("click", { bubbles: true }));
        assert.deepEqual(withPin.calls, [["pin", 4]]);
        assert.equal(mount(store, { pin: false }).$$(".task-pin").length, 0);
    });

    test("each row shows its picture or its kind's icon, and a caption by kind when it has no subtitle", () => {
        const rows = [
            {
                key: "lineup:1",
                kind: "lineup",
                id: 1,
                title: "a",
                path: "/maps?lineup=1",
                previewImage: "assets/valorant/maps/bind-thumb.png"
            },
            { key: "strategy:s", kind: "strategy", id: "s", title: "b", path: "/tactics?strategy=s", mapId: "lotus" },
            { key: "workspace:maps", kind: "workspace", id: "maps", title: "c", path: "/maps" },
            { key: "x", kind: "other", id: "x", title: "d", path: "/" },
        ];
        const page = mount({ recents: rows, lineups: [], strategies: [], favorites: [], errors: {} });
        const shown = page.$$(".task-row")
                          .map((row) => [row.querySelector(".task-thumbnail img")?.getAttribute("src")
                                       ?? row.querySelector(".task-thumbnail svg").innerHTML.length,
                                   row.querySelector("small").textContent,
        ]);
        assert.equal(shown[0][0], "assets/valorant/maps/bind-thumb.png");
        assert.deepEqual(shown.map(([, caption]) => caption), ["点位教程", "莲华古城", "工作区", ""]);
        assert.equal(page.text(".task-row:nth-child(3) strong"), "点位库");
    });
});

describe("tabs and states", () => {
    test("signed out: the favourites tab asks for sign-in and counts nothing; the guest's recents still list",
        async () => {
            const page = mount(await feedStore({ signedIn: false, recents: [recent(1)] }), { user: null });
            assert.equal(page.$$(".task-row").length, 1);
            assert.equal(page.$("[data-workbench-tab='favorites'] small"), null);
            assert.equal(page.text(".task-local-note"), "此账号在本机的记录");
            page.$("[data-workbench-tab='favorites']").click();
            assert.equal(document.activeElement, page.$("[data-workbench-tab='favorites']"));
            assert.equal(page.$("[data-workbench-tab='favorites']").getAttribute("aria-selected"), "true");
            assert.equal(page.$(".task-list").getAttribute("aria-labelledby"), "task-tab-favorites");
            assert.equal(page.text(".task-empty h3"), "把常用点位留在手边");
            assert.equal(page.text(".task-local-note"), "与你的Kavrion账号同步");
            page.$(".task-empty [data-workbench='login']").click();
            page.$(".task-strategy-empty [data-workbench='login']").click();
            assert.deepEqual(page.calls, [["login"], ["login"]]);
        });

    test("favourites: a missing lineup counts but is not listed; errors, loading and empty states", async () => {
        const cases = [
            { name: "listed", feed: { lineups: [lineup(1), lineup(2)], favorites: [2, 404] }, count: "2", rows: 1 },
            {
                name: "favourites failed",
                feed: { lineups: [lineup(1)], fail: ["favorites"] },
                count: "0",
                heading: "暂时无法读取收藏",
                text: "收藏暂时未能读取"
            },
            {
                name: "catalogue failed",
                feed: { favorites: [1], fail: ["lineups"] },
                count: "1",
                heading: "暂时无法读取收藏",
                text: "点位目录暂时未能更新"
            },
            { name: "none", feed: { lineups: [lineup(1)] }, count: "0", heading: "还没有收藏点位" },
        ];
        for (const c of cases) {
            const page = mount(await feedStore(c.feed));
            page.$("[data-workbench-tab='favorites']").click();
            assert.equal(page.text("[data-workbench-tab='favorites'] small"), c.count, c.name);
            assert.equal(page.$$(".task-row").length, c.rows ?? 0, c.name);
            assert.equal(page.text(".task-empty h3"), c.heading, c.name);
            if (c.text) {
                assert.equal(page.text(".task-empty p"), c.text, c.name);
            }
            assert.equal(page.$$(".task-row .task-remove").length, 0, c.name);
        }
        const loading = mount({ loading: true, recents: [], lineups: [], strategies: [], favorites: [3], errors: {} });
        loading.$("[data-workbench-tab='favorites']").click();
        assert.equal(loading.text(".task-loading"), "正在读取收藏点位…");
    });

    test("a first run points at the maps, with the line break kept", async () => {
        const page = mount(await feedStore());
        assert.ok(page.$(".task-empty").classList.contains("task-first-run"));
        assert.equal(page.$(".task-empty p").textContent, "查找站位、查看瞄点和落点\n打开过的内容会自动留在这里");
        assert.equal(page.text(".task-heading p"), "选择一张地图，开始你的第一次准备");
        page.$(".task-empty .primary").click();
        assert.deepEqual(page.calls, [["open", "/maps"]]);
        setLocale("ko", { persist: false });
        assert.equal(page.$(".task-empty p").textContent,
            "위치, 조준점, 착탄 지점을 찾아보세요\n열어 본 내용은 자동으로 여기에 남습니다");
    });

    test("the refresh button is disabled while loading and a click on it does nothing", async () => {
        let snapshot = { loading: true, recents: [], lineups: [], strategies: [], favorites: [], errors: {} };
        const page = mount(() => snapshot);
        assert.equal(page.$(".task-refresh").disabled, true);
        assert.equal(page.text(".task-refresh"), "正在同步");
        page.$(".task-refresh").click();
        page.$(".task-refresh").dispatchEvent(new dom.window.MouseEvent("click", { bubbles: true }));
        assert.deepEqual(page.calls, []);
        snapshot = {...snapshot, loading: false };
        page.workbench.render();
        assert.equal(page.text(".task-refresh"), "刷新内容");
        page.$(".task-refresh").click();
        assert.deepEqual(page.calls, [["refresh"]]);
    });

    test("the footer's search presses the frame's search button", async () => {
        const frameSearch = document.createElement("button");
        frameSearch.dataset.shell = "search";
        let pressed = 0;
        frameSearch.addEventListener("click", () => (pressed += 1));
        document.body.append(frameSearch);
        try {
            const page = mount(await feedStore({ recents: [...Array(8).keys()].map((n) => recent(n + 1)) }));
            page.$(".task-list-footer button").click();
            assert.equal(pressed, 1);
        } finally {
            frameSearch.remove();
        }
    });
});

describe("strategies, maps and notices", () => {
    test("the strategies column by state", async () => {
        const strategies = [
            { strategy: { id: "s1", name: "B 点快攻", mapId: "bind" }, access: "owner" },
            { strategy: { id: "s2", name: "默认控图", mapId: "ascent" }, access: "viewer" },
            { strategy: { id: "s3", name: "回防", mapId: "lotus" }, access: "share-edit" },
            { strategy: { id: "s4", name: "四", mapId: "haven" }, access: "editor" },
            { strategy: { id: "s5", name: "五", mapId: "haven" }, access: "owner" },
        ];
        const listed = mount(await feedStore({ strategies }));
        assert.deepEqual(listed.$$(".task-strategy-list button")
                             .map((button) => [button.dataset.taskPath,
                                      button.querySelector("img").getAttribute("src"),
                                      button.querySelector("small").textContent,
        ]),
            [
                ["/tactics?strategy=s1", "assets/valorant/maps/bind-map.png", "源工重镇 · 继续编辑"],
                ["/tactics?strategy=s2", "assets/valorant/maps/ascent-map.png", "亚海悬城 · 查看"],
                ["/tactics?strategy=s3", "assets/valorant/maps/lotus-map.png", "莲华古城 · 继续编辑"],
                ["/tactics?strategy=s4", "assets/valorant/maps/haven-map.png", "隐世修所 · 继续编辑"],
            ]);
        const failed = mount(await feedStore({ fail: ["strategies"] }));
        assert.equal(failed.text(".task-strategy-empty p"), "个人战术暂时未能读取");
        failed.$(".task-strategy-empty [data-workbench='refresh']").click();
        assert.deepEqual(failed.calls, [["refresh"]]);
        const loading = mount({ loading: true, recents: [], lineups: [], strategies: [], favorites: [], errors: {} });
        assert.equal(loading.text(".task-strategy-empty h4"), "正在读取战术");
        const none = mount(await feedStore());
        assert.equal(none.text(".task-strategy-empty h4"), "第一套战术，从这里开始");
        const unmapped = mount({
            recents: [],
            lineups: [],
            favorites: [],
            errors: {},
            strategies: [{ id: "x", title: "", name: "无图", mapId: "", access: "owner", path: "/tactics?strategy=x" }]
        });
        assert.equal(unmapped.$(".task-strategy-list img"), null);
        assert.equal(unmapped.text(".task-strategy-list strong"), "无图");
    });

    test("the map shortcuts count the published lineups of their maps", async () => {
        const page = mount(await feedStore({ lineups: [lineup(1), lineup(2), lineup(3, { mapId: "bind" })] }));
        assert.deepEqual(page.$$(".task-map-shortcut")
                             .map((button) => [button.dataset.taskPath,
                                      button.querySelector("img").getAttribute("src"),
                                      button.querySelector("small").textContent,
        ]),
            [
                ["/maps?mapId=ascent", "assets/ascent-thumb.png", "2 个点位"],
                ["/maps?mapId=haven", "assets/haven-thumb.png", "查看地图点位"],
                ["/maps?mapId=bind", "assets/bind-thumb.png", "1 个点位"],
                ["/maps?mapId=lotus", "assets/lotus-thumb.png", "查看地图点位"],
            ]);
    });

    test("the notice shows the storage error before the catalogue error", () => {
        const base = { recents: [], lineups: [], strategies: [], favorites: [] };
        const cases = [
            { errors: {}, notice: undefined },
            { errors: { lineups: "点位目录暂时未能更新" }, notice: "点位目录暂时未能更新" },
            {
                errors: { lineups: "点位目录暂时未能更新", storage: "最近记录暂时无法保存" },
                notice: "最近记录暂时无法保存"
            },
            { errors: { favorites: "收藏暂时未能读取" }, notice: undefined },
        ];
        for (const c of cases) {
            assert.equal(
                mount({...base, errors: c.errors }).text(".task-data-notice"), c.notice, JSON.stringify(c.errors));
        }
    });
});

describe("behaviour", () => {
    test("clicks open, remove and pin through the frame; clicks outside buttons do nothing", async () => {
        const page = mount(await feedStore({ recents: [recent(3)], lineups: [lineup(3)] }));
        page.$(".task-label").click();
        page.$(".task-remove").click();
        page.$(".task-pin").click();
        page.$(".task-map-shortcut span").click();
        page.$(".task-heading h2").click();
        page.$("[data-task-path='/tactics/playbook']").click();
        assert.deepEqual(page.calls, [
            ["open", "/maps?lineup=3"],
            ["remove", "lineup:3"],
            ["pin", 3],
            ["open", "/maps?mapId=ascent"],
            ["open", "/tactics/playbook"],
        ]);
    });

    test("a picture that fails is hidden and its holder marked", async () => {
        const page = mount(await feedStore());
        const picture = page.$(".task-map-shortcut img");
        picture.dispatchEvent(new dom.window.Event("error"));
        assert.equal(picture.hidden, true);
        assert.ok(picture.parentElement.classList.contains("image-unavailable"));
    });

    test("a change of language re-renders fixed texts and leaves titles as stored", async () => {
        const page = mount(await feedStore({
            recents: [recent(1, 61), { kind: "map", id: "bind", title: "源工重镇", openedAt: 1 }],
            lineups: [lineup(1, { title: "A 大烟雾" })],
        }));
        setLocale("en", { persist: false });
        assert.equal(page.text(".task-heading h2"), "Keep preparing");
        assert.equal(page.text(".task-refresh"), t("刷新内容", undefined, "en"));
        const rows
            = page.$$(".task-row")
                  .map((row) => [row.querySelector("strong").textContent, row.querySelector("small").textContent]);
        assert.deepEqual(rows, [["A 大烟雾", "Ascent · Omen"], ["Bind", "Bind · Lineup maps"]]);
        assert.equal(page.text(".task-row .task-time"), "1 hr ago");
        page.workbench.destroy();
        setLocale("ja", { persist: false });
        assert.equal(page.text(".task-heading h2"), "Keep preparing");
        page.$(".task-label").click();
        assert.deepEqual(page.calls, []);
    });

    test("the home page's own messages read in every language", () => {
        const rows = [
            ["固定到副屏", "Pin to second screen", "固定到副螢幕", "サブ画面に固定", "보조 화면에 고정"],
            [
                "把 {name} 固定到副屏", "Pin {name} to the second screen", "把 {name} 固定到副螢幕",
                "{name} をサブ画面に固定", "{name}을(를) 보조 화면에 고정"
            ],
            [
                "此页面无权调用桌面功能", "This page cannot use desktop features", "此頁面無權呼叫桌面功能",
                "このページではデスクトップ機能を使えません", "이 페이지에서는 데스크톱 기능을 사용할 수 없습니다"
            ],
        ];
        for (const [key, ...expected] of rows) {
            assert.deepEqual(["en", "zh-TW", "ja", "ko"].map((locale) => t(key, undefined, locale)), expected, key);
        }
    });
});
