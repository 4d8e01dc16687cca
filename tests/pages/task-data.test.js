import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {beforeEach, describe, test} from "node:test";

import {setLocale} from "../../src-ui/i18n/i18n.js";
import {createTaskStore} from "../../src-ui/tasks/task-data.js";
import {normalizeRecent, readRecents, storageAdapter} from "../../src-ui/tasks/task-recents.js";
import {fakeApi, memoryStorage, settled} from "./support/fake-api.js";

const CATALOG = "/api/lineups/catalog";
const STRATEGIES = "/api/tactics/strategies";
const FAVORITES = "/api/favorites";
const CACHE_KEY = "kavrion.desktop.public-lineups.v1";
const GUEST_RECENTS = "kavrion.desktop.recents.v1.guest";

function lineup(id, extra = {}) {
    return { id, mapId: "ascent", title: `点位 ${id}`, status: "已发布", ...extra };
}

function strategyEntry(id, extra = {}, entry = {}) {
    return { strategy: { id, name: `战术 ${id}`, mapId: "bind", side: "attack", ...extra }, access: "owner", ...entry };
}

// A store over a fake API and a storage in memory, with every snapshot it reports.
function openStore({ storage = memoryStorage(), account = null } = {}) {
    const api = fakeApi();
    const changes = [];
    const store = createTaskStore({ api, storage, onChange: (snapshot) => changes.push(snapshot) });
    if (account) {
        store.setIdentity(account);
    }
    changes.length = 0;
    return { api, storage, store, changes };
}

describe("creation", () => {
    test("a store needs api.request", () => {
        for (const api of [undefined, {}, { request: "GET" }]) {
            assert.throws(() => createTaskStore({ api }), { message: "Task store requires api.request" });
        }
    });

    test("the cached catalogue is read through the published-lineup rules; a broken cache reads as empty", () => {
        const cases = [
            {
                name: "good",
                cache: { savedAt: "x", lineups: [lineup(1), lineup(2, { status: "草稿" }), lineup(1)] },
                ids: [1]
            },
            { name: "bare array", cache: [lineup(1)], ids: [] },
            { name: "lineups not a list", cache: { lineups: { 0: lineup(1) } }, ids: [] },
            { name: "absent", cache: undefined, ids: [] },
        ];
        for (const c of cases) {
            const storage = memoryStorage(c.cache === undefined ? {} : { [CACHE_KEY]: c.cache });
            const { store } = openStore({ storage });
            assert.deepEqual(store.snapshot().lineups.map((record) => record.id), c.ids, c.name);
        }
    });

    test("a storage of local-storage shape holds JSON text and never throws", () => {
        const local = dom.window.localStorage;
        local.clear();
        local.setItem(GUEST_RECENTS, "{damaged");
        const adapter = storageAdapter(local);
        assert.deepEqual(adapter.read(GUEST_RECENTS, []), []);
        assert.equal(adapter.write("k", { a: 1 }), true);
        assert.equal(local.getItem("k"), '{"a":1}');
        const throwing = storageAdapter({
            getItem() {
                throw new Error("blocked");
            },
            setItem() {
                throw new Error("full");
            }
        });
        assert.deepEqual(throwing.read("k", "fallback"), "fallback");
        assert.equal(throwing.write("k", 1), false);
        const refusing = storageAdapter({
            read() {
                throw new Error("x");
            },
            write: () => false
        });
        assert.equal(refusing.read("k", 5), 5);
        assert.equal(refusing.write("k", 1), false);
    });
});

describe("loading", () => {
    test("signed out, only the catalogue is asked for; it replaces the cache", async () => {
        const { api, storage, store, changes }
        = openStore({ storage: memoryStorage({ [CACHE_KEY]: { lineups: [lineup(9)] } }) });
        const loaded = store.load();
        assert.deepEqual(api.calls, [{ path: CATALOG, method: "GET" }]);
        assert.equal(changes.at(-1).loading, true);
        await api.reply(CATALOG, { lineups: [lineup(1), lineup(2)] });
        const snapshot = await loaded;
        assert.deepEqual(snapshot.lineups.map((record) => record.id), [1, 2]);
        assert.equal(snapshot.loading, false);
        const cache = storage.value(CACHE_KEY);
        assert.deepEqual(cache.lineups.map((record) => record.id), [1, 2]);
        assert.ok(!Number.isNaN(Date.parse(cache.savedAt)));
    });

    test("without includeCatalog the catalogue is asked for only while none is held", async () => {
        const { api, store } = openStore();
        const first = store.load({ includeCatalog: false });
        await api.reply(CATALOG, [lineup(1)]);
        await first;
        await store.load({ includeCatalog: false });
        assert.deepEqual(api.paths(), [CATALOG]);
    });

    test("signed in, the three lists load together and apply as they arrive", async () => {
        const { api, storage, store, changes } = openStore({ account: { id: 5 } });
        const loaded = store.load();
        assert.deepEqual(api.open().sort(), [CATALOG, FAVORITES, STRATEGIES].sort());
        await api.reply(FAVORITES, { ids: [3, 3, "4", 0, 5.5, 7] });
        assert.deepEqual(changes.at(-1).favorites, [3, 7]);
        assert.equal(changes.at(-1).loading, true);
        await api.reply(STRATEGIES, { strategies: [strategyEntry("s1")] });
        await api.reply(CATALOG, [lineup(3)]);
        const snapshot = await loaded;
        assert.deepEqual(snapshot.strategies.map((row) => row.id), ["s1"]);
        assert.equal(snapshot.loading, false);
        assert.deepEqual(changes.map((change) => change.loading), [true, true, true, true, false]);
        // Strategies and favourites live in memory only.
        assert.deepEqual(storage.writes, [CACHE_KEY]);
    });

    test("strategy rows keep valid, first-seen entries with their fields cleaned", async () => {
        const { api, store } = openStore({ account: { id: "acc_1" } });
        const loaded = store.load();
        const entries = [
            strategyEntry("a", {
                name: " 默认\u0000控图 ",
                side: "defend",
                description: "d".repeat(700),
                updatedAt: "2026-03-14T08:00:00Z",
                tags: [...Array(25).keys()].map((n) => (n === 1 ? "  " : `${n}`.repeat(60)))
            },
                { access: "editor", visibility: "public" }),
            strategyEntry("a", { name: "again" }),
            strategyEntry("b b"),
            strategyEntry("c", { name: "\u0007 " }),
            strategyEntry("d", { mapId: "atlantis" }),
            strategyEntry(7),
            { strategy: null },
            null,
            strategyEntry("e", { side: "进攻", tags: "not a list" }, { access: 42, visibility: "team" }),
        ];
        await api.reply(STRATEGIES, { strategies: entries });
        await api.reply(FAVORITES, { ids: [] });
        await api.reply(CATALOG, []);
        const [a, e] = (await loaded).strategies;
        assert.deepEqual({...a, description: a.description.length, tags: a.tags.map((tag) => tag.length) }, {
            id: "a",
            title: "默认控图",
            name: "默认控图",
            mapId: "bind",
            side: "defend",
            description: 600,
            tags: Array(19).fill(50),
            updatedAt: "2026-03-14T08:00:00Z",
            access: "editor",
            visibility: "public",
            path: "/tactics?strategy=a",
        });
        assert.deepEqual(e, {
            id: "e",
            title: "战术 e",
            name: "战术 e",
            mapId: "bind",
            side: "attack",
            description: "",
            tags: [],
            updatedAt: "",
            access: "",
            visibility: "private",
            path: "/tactics?strategy=e",
        });
        const many = [...Array(210).keys()].map((n) => strategyEntry(`s${n}`));
        const reload = store.load({ includeCatalog: false });
        await api.reply(STRATEGIES, { strategies: many });
        await api.reply(FAVORITES, { ids: [] });
        await api.reply(CATALOG, []);
        assert.equal((await reload).strategies.length, 200);
    });

    test("failures become fixed texts: private lists are emptied, the catalogue keeps what it had", async () => {
        const { api, store }
        = openStore({ storage: memoryStorage({ [CACHE_KEY]: { lineups: [lineup(9)] } }), account: { id: 5 } });
        const first = store.load();
        await api.reply(STRATEGIES, { strategies: [strategyEntry("s1")] });
        await api.reply(FAVORITES, { ids: [9] });
        await api.reply(CATALOG, [lineup(9)]);
        await first;
        const second = store.load();
        await api.fail(CATALOG, new Error("<服务端的原文>"));
        await api.reply(STRATEGIES, { strategies: "nope" });
        await api.reply(FAVORITES, {});
        const snapshot = await second;
        assert.deepEqual(snapshot.errors, {
            lineups: "点位目录暂时未能更新",
            strategies: "个人战术暂时未能读取",
            favorites: "收藏暂时未能读取",
        });
        assert.deepEqual(snapshot.lineups.map((record) => record.id), [9]);
        assert.deepEqual([snapshot.strategies, snapshot.favorites], [[], []]);
        const third = store.load();
        assert.deepEqual(store.snapshot().errors, {});
        await api.reply(CATALOG, { status: "not a catalogue" });
        assert.deepEqual(store.snapshot().errors, { lineups: "点位目录暂时未能更新" });
        await api.reply(STRATEGIES, { strategies: [] });
        await api.reply(FAVORITES, { ids: [] });
        await third;
    });

    test("a reply for the previous account is dropped", async () => {
        const { api, store, changes } = openStore({ account: { id: 5 } });
        const stale = store.load();
        store.setIdentity({ id: 6 });
        const fresh = store.load();
        changes.length = 0;
        await api.reply(STRATEGIES, { strategies: [strategyEntry("theirs")] });
        await api.reply(FAVORITES, { ids: [1] });
        await api.fail(CATALOG);
        assert.equal(changes.length, 0);
        assert.deepEqual(store.snapshot().strategies, []);
        assert.equal(store.snapshot().loading, true);
        await api.reply(STRATEGIES, { strategies: [strategyEntry("mine")] });
        await api.reply(FAVORITES, { ids: [2] });
        await api.reply(CATALOG, []);
        const [, freshSnapshot] = await Promise.all([stale, fresh]);
        assert.deepEqual(freshSnapshot.strategies.map((row) => row.id), ["mine"]);
        assert.deepEqual(freshSnapshot.favorites, [2]);
        assert.deepEqual(freshSnapshot.errors, {});
        assert.equal(freshSnapshot.loading, false);
    });

    test("a later load decides when loading ends", async () => {
        const { api, store } = openStore();
        store.load();
        const later = store.load();
        await api.reply(CATALOG, [lineup(1)]);
        assert.equal(store.snapshot().loading, true);
        assert.deepEqual(store.snapshot().lineups, []);
        await api.reply(CATALOG, [lineup(2)]);
        assert.deepEqual((await later).lineups.map((record) => record.id), [2]);
    });
});

describe("identity", () => {
    test("the namespace follows the account id; the same account twice changes nothing", () => {
        const storage = memoryStorage({
            "kavrion.desktop.recents.v1.user-5": [{ kind: "map", id: "bind", title: "源工重镇", openedAt: 1 }],
            "kavrion.desktop.recents.v1.user-ab_C-9": [{ kind: "map", id: "lotus", title: "莲华古城", openedAt: 1 }],
            [GUEST_RECENTS]: [{ kind: "map", id: "haven", title: "隐世修所", openedAt: 1 }],
        });
        const { store, changes } = openStore({ storage });
        const cases = [
            { account: { id: 5 }, recent: "map:bind" },
            { account: { id: "ab_C-9" }, recent: "map:lotus" },
            { account: { id: 0 }, recent: "map:haven" },
            { account: { id: 5 }, recent: "map:bind" },
            { account: { id: 5.5 }, recent: "map:haven" },
            { account: { id: "a b" }, recent: "map:haven" },
            { account: { id: "5" }, recent: "map:bind" },
            { account: null, recent: "map:haven" },
        ];
        for (const c of cases) {
            assert.deepEqual(
                store.setIdentity(c.account).recents.map((row) => row.key), [c.recent], JSON.stringify(c.account));
        }
        const before = changes.length;
        store.setIdentity({ id: 5 });
        store.setIdentity({ id: 5, nickname: "again" });
        assert.equal(changes.length, before + 1);
    });

    test("a view that throws cannot stop an account switch", () => {
        const api = fakeApi();
        const store = createTaskStore({ api, storage: memoryStorage(), onChange: () => { throw new Error("view"); } });
        store.setIdentity({ id: 5 });
        store.remember({ kind: "map", id: "bind", title: "源工重镇" });
        assert.deepEqual(store.snapshot().recents.map((row) => row.key), ["map:bind"]);
        store.load();
        assert.deepEqual(api.open().length, 3);
    });
});

describe("recent items", () => {
    let clock;
    beforeEach(() => { clock = 1_000_000; });

    test("remembering puts an item first, moves a known key and keeps 24", () => {
        const { store, storage } = openStore();
        for (let id = 1; id <= 25; id += 1) {
            assert.equal(store.remember({ kind: "lineup", id, title: `点位 ${id}` }), true);
        }
        let keys = store.snapshot().recents.map((row) => row.key);
        assert.equal(keys.length, 24);
        assert.deepEqual([keys[0], keys.at(-1)], ["lineup:25", "lineup:2"]);
        store.remember({ kind: "lineup", id: "010", title: "again", openedAt: 1 });
        keys = store.snapshot().recents.map((row) => row.key);
        assert.deepEqual(
            [keys[0], keys.length, keys.filter((key) => key === "lineup:10").length], ["lineup:10", 24, 1]);
        assert.ok(store.snapshot().recents[0].openedAt > 1);
        assert.equal(storage.value(GUEST_RECENTS).length, 24);
        assert.equal(storage.value(GUEST_RECENTS)[0].title, "again");
    });

    test("what is recorded is checked and stored in its canonical form", () => {
        const cases = [
            {
                value: { kind: "lineup", id: "42", title: " A ", mapId: "bind" },
                key: "lineup:42",
                path: "/maps?lineup=42",
                mapId: "bind"
            },
            {
                value: { kind: "lineup", id: 42, title: "A", path: "/lineups/42" },
                key: "lineup:42",
                path: "/maps?lineup=42"
            },
            { value: { kind: "lineup", id: 42, title: "A", path: "/maps?lineup=43" }, key: null },
            {
                value: { kind: "map", id: "bind", title: "B", mapId: "ascent" },
                key: "map:bind",
                path: "/maps?mapId=bind",
                mapId: "bind"
            },
            { value: { kind: "map", id: "bind", title: "B", path: "/maps?mapId=bind&lineup=3" }, key: null },
            {
                value: { kind: "strategy", id: "s-1", title: "S", mapId: 0 },
                key: "strategy:s-1",
                path: "/tactics?strategy=s-1",
                mapId: ""
            },
            { value: { kind: "strategy", id: "s-1", title: "S", path: "/tactics?strategy=s-2" }, key: null },
            { value: { kind: "strategy", id: "s-1", title: "S", mapId: "atlantis" }, key: null },
            {
                value: { kind: "workspace", id: "community", title: "W", path: "/tactics/community?x=1" },
                key: "workspace:community",
                path: "/tactics/community"
            },
            { value: { kind: "workspace", id: "community", title: "W", path: "/community" }, key: null },
            { value: { kind: "workspace", id: "toString", title: "W" }, key: null },
            { value: { kind: "lineup", id: 42, title: " \u0000 " }, key: null },
            { value: { kind: "profile", id: 1, title: "P" }, key: null },
            { value: "lineup:42", key: null },
        ];
        for (const c of cases) {
            const item = normalizeRecent(c.value, clock);
            assert.equal(item?.key ?? null, c.key, JSON.stringify(c.value));
            if (item) {
                assert.equal(item.path, c.path, JSON.stringify(c.value));
                assert.equal(item.mapId, c.mapId ?? "", JSON.stringify(c.value));
                assert.equal(item.openedAt, clock);
            }
        }
    });

    test("a stored list is read back newest first, first copy of a key kept, unstamped items first", () => {
        const stored = [
            { kind: "map", id: "bind", title: "first copy", openedAt: 50 },
            { kind: "map", id: "bind", title: "second copy", openedAt: 90 },
            { kind: "lineup", id: 7, title: "old", openedAt: 10 },
            { kind: "lineup", id: 8, title: "no time" },
            { kind: "lineup", id: 0, title: "refused", openedAt: 80 },
            ...[...Array(30).keys()].map((n) => ({ kind: "lineup", id: 100 + n, title: `${n}`, openedAt: 5 })),
        ];
        const items = readRecents(memoryStorage({ [GUEST_RECENTS]: stored }), "guest", clock);
        assert.equal(items.length, 24);
        assert.deepEqual(items.slice(0, 4).map((item) => [item.key, item.title]), [
            ["lineup:8", "no time"],
            ["map:bind", "first copy"],
            ["lineup:7", "old"],
            ["lineup:100", "0"],
        ]);
        assert.deepEqual(readRecents(memoryStorage({ [GUEST_RECENTS]: { not: "a list" } }), "guest"), []);
    });

    test("a failed write is reported until the next good one, and the list changes anyway", () => {
        const { store, storage } = openStore();
        storage.failWrites = true;
        store.remember({ kind: "map", id: "bind", title: "源工重镇" });
        assert.deepEqual(store.snapshot().errors, { storage: "最近记录暂时无法保存" });
        assert.equal(store.snapshot().recents.length, 1);
        storage.failWrites = false;
        store.removeRecent("map:bind");
        assert.deepEqual(store.snapshot().errors, {});
        assert.deepEqual(store.snapshot().recents, []);
        store.remember({ kind: "map", id: "haven", title: "隐世修所" });
        store.clearRecents();
        assert.deepEqual(storage.value(GUEST_RECENTS), []);
    });

    test("a recent item shows live data when the store holds it, else what was stored", async () => {
        const { api, store } = openStore({ account: { id: 5 } });
        store.remember({ kind: "strategy", id: "s1", title: "旧名字", mapId: "bind" });
        store.remember({ kind: "lineup", id: 4, title: "旧点位", mapId: "lotus" });
        store.remember({ kind: "workspace", id: "training", title: "训练" });
        const [workspace, lineupRow, strategyRow] = store.snapshot().recents;
        assert.deepEqual(strategyRow.subtitleParts, [{ type: "label", key: "最近战术" }]);
        assert.deepEqual(
            [strategyRow.title, strategyRow.previewImage], ["旧名字", "assets/valorant/maps/bind-thumb.png"]);
        assert.deepEqual(lineupRow.subtitleParts, [{ type: "label", key: "最近点位" }]);
        assert.deepEqual([workspace.subtitleParts, workspace.previewImage], [[{ type: "label", key: "工作空间" }], ""]);
        const loaded = store.load();
        await api.reply(STRATEGIES, { strategies: [strategyEntry("s1", { name: "新名字" })] });
        await api.reply(
            CATALOG, [lineup(4, { title: "新点位", mapId: "haven", previewImage: "https://elsewhere.example/a.png" })]);
        await api.reply(FAVORITES, { ids: [] });
        const [, liveLineup, liveStrategy] = (await loaded).recents;
        assert.equal(liveStrategy.title, "新名字");
        assert.equal(liveStrategy.subtitleParts[1].key, "我的战术");
        assert.deepEqual([liveLineup.title, liveLineup.mapId], ["新点位", "haven"]);
        assert.equal(liveLineup.previewImage, "assets/valorant/maps/haven-thumb.png");
        assert.equal(typeof liveLineup.openedAt, "number");
    });
});

describe("search", () => {
    async function loadedStore(lineups, strategies = []) {
        const opened = openStore({ account: { id: 5 } });
        const loaded = opened.store.load();
        await opened.api.reply(CATALOG, lineups);
        await opened.api.reply(STRATEGIES, { strategies });
        await opened.api.reply(FAVORITES, { ids: [] });
        await loaded;
        return opened.store;
    }

    test("a blank query gives the recents; a query that matches nothing gives none", async () => {
        const store = await loadedStore([lineup(1)]);
        store.remember({ kind: "map", id: "bind", title: "源工重镇" });
        assert.deepEqual(store.search("   ").map((row) => row.key), ["map:bind"]);
        assert.deepEqual(store.search(), store.search(""));
        assert.deepEqual(store.search("zzzz"), []);
    });

    test("every term must match a name in any language, an area, a tag or a description", async () => {
        const store = await loadedStore(
            [
                lineup(
                    1, { mapId: "bind", agentId: "omen", abilityId: "omen-ability2", area: "B 长廊", tags: ["速攻"] }),
                lineup(2, { mapId: "bind", agentId: "sova", title: "Ｒｅｃｏｎ 点位", tags: [2026, { x: 1 }, null] }),
            ],
            [strategyEntry("s1", { description: "双闪进点", tags: ["默认"] })],
        );
        const cases = [
            { query: "Omen", keys: ["lineup:1"] },
            { query: "バインド 長廊", keys: [] },
            { query: "바인드 长廊", keys: ["lineup:1"] },
            { query: "速攻", keys: ["lineup:1"] },
            { query: "recon", keys: ["lineup:2"] },
            { query: "Dark Cover", keys: ["lineup:1"] },
            { query: "双闪", keys: ["strategy:s1"] },
            { query: "2026", keys: ["lineup:2"] },
            { query: "object", keys: [] },
            { query: "bind", keys: ["map:bind", "lineup:1", "lineup:2", "strategy:s1"] },
        ];
        for (const c of cases) {
            assert.deepEqual(store.search(c.query).map((row) => row.key), c.keys, c.query);
        }
    });

    test("exact titles come first, in the page's language, before 60 rows are kept", async () => {
        const lineups = [...Array(70).keys()].map((n) => lineup(n + 1, { title: `ascent 点位 ${n + 1}` }));
        lineups.push(lineup(100, { title: "ASCENT" }));
        const store = await loadedStore(lineups);
        const firstKeys = (query) => store.search(query).slice(0, 3).map((row) => row.key);
        // The map's title is "亚海悬城" here, so only the lineup's title is exact.
        assert.equal(store.search("ascent").length, 60);
        assert.deepEqual(firstKeys("ascent"), ["lineup:100", "map:ascent", "lineup:1"]);
        assert.equal(firstKeys("亚海悬城")[0], "map:ascent");
        setLocale("en", { persist: false });
        try {
            assert.deepEqual(firstKeys("ascent"), ["map:ascent", "lineup:100", "lineup:1"]);
        } finally {
            setLocale("zh-CN", { persist: false });
        }
    });
});

test("a disposed store keeps answering from what is left and never reports again", async () => {
    const { api, store, changes }
    = openStore({ storage: memoryStorage({ [CACHE_KEY]: { lineups: [lineup(3)] } }), account: { id: 5 } });
    store.remember({ kind: "map", id: "bind", title: "源工重镇" });
    const pending = store.load();
    changes.length = 0;
    store.dispose();
    await api.reply(STRATEGIES, { strategies: [strategyEntry("s1")] });
    await api.reply(FAVORITES, { ids: [3] });
    await api.reply(CATALOG, [lineup(4)]);
    const snapshot = await pending;
    assert.deepEqual(
        [snapshot.lineups.map((record) => record.id), snapshot.strategies, snapshot.recents], [[3], [], []]);
    assert.equal(snapshot.loading, false);
    assert.equal(store.remember({ kind: "map", id: "haven", title: "隐世修所" }), false);
    store.clearRecents();
    store.removeRecent("map:bind");
    store.setIdentity({ id: 6 });
    assert.deepEqual((await store.load()).lineups.map((record) => record.id), [3]);
    assert.equal(api.calls.length, 3);
    assert.equal(changes.length, 0);
    assert.deepEqual(store.search("亚海").map((row) => row.key), ["map:ascent", "lineup:3"]);
    await settled();
});
