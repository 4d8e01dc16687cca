// The panel's lineup data: catalogue and detail rules, caches, cancellation and the time limit.
import {bridge} from "./support/fake-bridge.js";
import assert from "node:assert/strict";
import {beforeEach, describe, test} from "node:test";
import {readCatalogue} from "../src/data/catalogue.js";
import {CATALOG_KEY, DATA_TEXTS, DETAILS_KEY, LineupDataClient, REQUEST_LIMIT_MS} from "../src/data/lineup-data-client.js";
import {normaliseDetail} from "../src/data/normalise.js";
import {isCancellation, publicFetch} from "../src/data/public-fetch.js";
import {deferred, fakeClock, fixture, memoryStorage} from "./support/fixtures.js";

const CATALOG = fixture("catalog.json");
const DETAIL = fixture("detail-5.json");
const MINUTE = 60000;

function clientWith(replies, {storage = memoryStorage(), clock = fakeClock()} = {}) {
    const requests = [];
    const fetch = async (path) => {
        requests.push(path);
        const reply = typeof replies === "function" ? replies(path) : replies[path];
        if (reply instanceof Error) {
            throw reply;
        }
        return structuredClone(await reply);
    };
    const cancels = [];
    const client = new LineupDataClient({ storage, fetch, clock, cancelRemote: () => cancels.push(true) });
    return { client, requests, storage, clock, cancels };
}

const rejectsWith = (promise, text) => assert.rejects(promise, (error) => error.message === text);
const ids = (rows) => rows.map((row) => row.id);

describe("catalogue rules", () => {
    test("keeps the first of a repeated id and drops invalid rows", () => {
        const {lineups, generatedAt} = readCatalogue(CATALOG);
        assert.deepEqual(ids(lineups), [5, 6, 10]);
        assert.equal(lineups[0].title, "B 点默认烟");
        assert.equal(generatedAt, "2025-05-01T08:00:00Z");
        assert.deepEqual(lineups[0].tags, ["默认", "速推"]);
        assert.deepEqual(lineups[0].playerPosition, { x: 12.5, y: 40 });
        assert.equal(lineups[0].utilityPosition, undefined);
        assert.equal(lineups[0].previewImage, "https://media.kavrion.example/lineups/image/original/5-preview.png");
        assert.equal(lineups[2].contentType, "wallbang");
        assert.equal(lineups[1].contentType, "utility");
        assert.equal(lineups[1].site, undefined);
    });

    const refused = [
        { name: "schemaVersion as text", reply: { ...CATALOG, schemaVersion: "1" } },
        { name: "10,001 items", reply: { schemaVersion: 1, lineups: Array.from({ length: 10001 }, (_, i) => ({ ...CATALOG.lineups[0], id: i + 1 })) } },
        { name: "only invalid items", reply: { schemaVersion: 1, lineups: [CATALOG.lineups[3], CATALOG.lineups[4]] } },
        { name: "no lineups array", reply: { schemaVersion: 1 } },
        { name: "an array", reply: [CATALOG] },
    ];
    for (const {name, reply} of refused) {
        test(`refuses ${name}`, () => assert.equal(readCatalogue(reply), null));
    }

    test("an empty catalogue is a catalogue", () => {
        assert.deepEqual(readCatalogue({ schemaVersion: 1, lineups: [] }), { lineups: [], generatedAt: "" });
    });

    test("texts are cut by characters to their limits", () => {
        const long = "点".repeat(600);
        const [row] = readCatalogue({ schemaVersion: 1, lineups: [{ ...CATALOG.lineups[0], title: long, area: long, site: "𝐀".repeat(20) }] }).lineups;
        assert.equal(row.title.length, 500);
        assert.equal(row.area.length, 500);
        assert.equal(Array.from(row.site).length, 16);
    });
});

describe("loadCatalog", () => {
    test("a fresh fetch is stored; within 15 minutes it comes from the cache", async () => {
        const {client, requests, storage, clock} = clientWith({ "/api/lineups/catalog": CATALOG });
        const first = await client.loadCatalog();
        assert.deepEqual([first.cached, first.stale], [false, false]);
        assert.equal(JSON.parse(storage.items.get(CATALOG_KEY)).schemaVersion, 1);
        clock.advance(14 * MINUTE);
        const second = await client.loadCatalog();
        assert.deepEqual([second.cached, second.stale, requests.length], [true, false, 1]);
        await client.loadCatalog({ force: true });
        assert.equal(requests.length, 2);
    });

    test("published lists every published raw item, also rows the rules drop", async () => {
        const {client} = clientWith({ "/api/lineups/catalog": CATALOG });
        const {published} = await client.loadCatalog();
        assert.deepEqual(published, [
            { id: 5, updatedAtIso: "2025-04-30T10:00:00Z" },
            { id: 6, updatedAtIso: "2025-04-29T10:00:00Z" },
            { id: 7, updatedAtIso: "2025-04-28T10:00:00Z" },
            { id: 9, updatedAtIso: "2025-04-27T10:00:00Z" },
            { id: 10, updatedAtIso: "" },
        ]);
    });

    const failures = [
        { name: "a network failure", reply: new Error("暂时无法连接点位服务，请检查网络后重试") },
        { name: "schemaVersion as text", reply: { ...CATALOG, schemaVersion: "1" } },
        { name: "10,001 items", reply: { schemaVersion: 1, lineups: Array.from({ length: 10001 }, () => CATALOG.lineups[0]) } },
    ];
    for (const {name, reply} of failures) {
        test(`${name} shows the stored copy as stale, or fails without one`, async () => {
            const clock = fakeClock();
            const storage = memoryStorage();
            await clientWith({ "/api/lineups/catalog": CATALOG }, { storage, clock }).client.loadCatalog();
            clock.advance(20 * MINUTE);
            const result = await clientWith({ "/api/lineups/catalog": reply }, { storage, clock }).client.loadCatalog();
            assert.deepEqual([result.cached, result.stale, ids(result.lineups)], [true, true, [5, 6, 10]]);
            assert.equal(result.published, undefined);
            await rejectsWith(clientWith({ "/api/lineups/catalog": reply }).client.loadCatalog(), DATA_TEXTS.catalogFailed);
        });
    }

    test("a stored catalogue is believed only with a sane savedAt", async () => {
        const clock = fakeClock();
        const stored = (savedAt) => memoryStorage({ [CATALOG_KEY]: JSON.stringify({ ...CATALOG, savedAt }) });
        const cases = [
            { savedAt: clock.now() - MINUTE, used: true },
            { savedAt: clock.now() + MINUTE, used: true },
            { savedAt: clock.now() + MINUTE + 1, used: false },
            { savedAt: 0, used: false },
            { savedAt: "1", used: false },
        ];
        for (const {savedAt, used} of cases) {
            const {client, requests} = clientWith({ "/api/lineups/catalog": new Error("offline") }, { storage: stored(savedAt), clock });
            const result = await client.loadCatalog().catch(() => null);
            assert.equal(result !== null, used, `savedAt ${savedAt}`);
            assert.equal(requests.length, used && savedAt > clock.now() - MINUTE * 15 ? 0 : 1);
        }
    });

    test("the 25 s limit fails like the network and falls back to the cache", async () => {
        const clock = fakeClock();
        const storage = memoryStorage();
        await clientWith({ "/api/lineups/catalog": CATALOG }, { storage, clock }).client.loadCatalog();
        clock.advance(16 * MINUTE);
        const never = new Promise(() => {});
        const {client} = clientWith({ "/api/lineups/catalog": never }, { storage, clock });
        const pending = client.loadCatalog();
        await Promise.resolve();
        clock.advance(REQUEST_LIMIT_MS);
        const result = await pending;
        assert.deepEqual([result.cached, result.stale], [true, true]);
        assert.equal(clock.pending(), 0);
    });

    test("after cancelAll a late reply counts as cancelled and changes no cache", async () => {
        const reply = deferred();
        const {client, storage, cancels} = clientWith({ "/api/lineups/catalog": reply.promise });
        const pending = client.loadCatalog();
        client.cancelAll();
        reply.resolve(CATALOG);
        await assert.rejects(pending, isCancellation);
        assert.equal(storage.items.has(CATALOG_KEY), false);
        assert.equal(cancels.length, 1);
        // A new request after the cancel runs normally.
        const {client: next} = clientWith({ "/api/lineups/catalog": CATALOG });
        assert.equal((await next.loadCatalog()).cached, false);
    });

    test("the caller's abort and dispose cancel; a disposed client refuses to start", async () => {
        const {client} = clientWith({ "/api/lineups/catalog": new Promise(() => {}) });
        const controller = new AbortController();
        const pending = client.loadCatalog({ signal: controller.signal });
        controller.abort();
        await assert.rejects(pending, isCancellation);
        client.dispose();
        await assert.rejects(client.loadCatalog(), isCancellation);
    });
});

describe("loadDetail", () => {
    test("normalises, caches for 24 hours and keeps 24 details newest first", async () => {
        const clock = fakeClock();
        const detailOf = (id) => ({ lineup: { ...DETAIL.lineup, id } });
        const {client, storage, requests} = clientWith((path) => detailOf(Number(path.split("/").pop())), { clock });
        for (let id = 1; id <= 26; ++id) {
            await client.loadDetail(id);
            clock.advance(1000);
        }
        const stored = JSON.parse(storage.items.get(DETAILS_KEY));
        assert.deepEqual(stored.map((item) => item.lineup.id), Array.from({ length: 24 }, (_, i) => 26 - i));
        const again = await client.loadDetail(26);
        assert.deepEqual([again.cached, again.stale, requests.length], [true, false, 26]);
    });

    const failures = [
        { name: "the native not-found text", reply: new Error("404：这个点位暂时不可用，可能已下架"), text: DATA_TEXTS.withdrawn, kept: false },
        { name: "a 404 status", reply: Object.assign(new Error("status 404"), { status: 404 }), text: DATA_TEXTS.withdrawn, kept: false },
        { name: "a 4040 in a text", reply: new Error("错误 4040"), text: DATA_TEXTS.detailFailed, kept: true },
        { name: "another id", reply: { lineup: { ...DETAIL.lineup, id: 6 } }, text: DATA_TEXTS.detailFailed, kept: true },
        { name: "images not a list", reply: { lineup: { ...DETAIL.lineup, images: null } }, text: DATA_TEXTS.detailFailed, kept: true },
    ];
    for (const {name, reply, text, kept} of failures) {
        test(`${name}: ${kept ? "stale copy" : "copy dropped"}`, async () => {
            const clock = fakeClock();
            const storage = memoryStorage();
            await clientWith({ "/api/lineups/5": DETAIL }, { storage, clock }).client.loadDetail(5);
            clock.advance(25 * 60 * MINUTE);
            const {client} = clientWith({ "/api/lineups/5": reply }, { storage, clock });
            if (kept) {
                const result = await client.loadDetail(5);
                assert.deepEqual([result.cached, result.stale, result.lineup.id], [true, true, 5]);
            } else {
                await rejectsWith(client.loadDetail(5), text);
                assert.deepEqual(JSON.parse(storage.items.get(DETAILS_KEY)), []);
            }
            await rejectsWith(clientWith({ "/api/lineups/5": reply }).client.loadDetail(5), text);
        });
    }

    test("an invalid id fails without a request", async () => {
        const {client, requests} = clientWith({});
        for (const id of [0, -1, 1.5, "5", Number.MAX_SAFE_INTEGER + 1]) {
            await rejectsWith(client.loadDetail(id), DATA_TEXTS.invalidId);
        }
        assert.equal(requests.length, 0);
    });

    test("a new catalogue drops the cached details of lineups it lacks", async () => {
        const storage = memoryStorage();
        const {client} = clientWith({ "/api/lineups/catalog": CATALOG, "/api/lineups/5": DETAIL, "/api/lineups/99": { lineup: { ...DETAIL.lineup, id: 99 } } }, { storage });
        await client.loadDetail(5);
        await client.loadDetail(99);
        await client.loadCatalog();
        assert.deepEqual(JSON.parse(storage.items.get(DETAILS_KEY)).map((item) => item.lineup.id), [5]);
    });
});

describe("detail normalisation", () => {
    test("moves site media to the primary host and refuses ports, user names, other hosts and wrong kinds", () => {
        const detail = normaliseDetail(DETAIL.lineup);
        assert.deepEqual(detail.images.map((image) => image.url), [
            "https://media.kavrion.example/lineups/image/original/5-stand.png",
            "https://media.kavrion.example/lineups/image/original/5-aim.JPG",
        ]);
        assert.equal(detail.video.id, "clip");
        assert.equal(detail.images[0].sourceQuality, "legacy_optimized");
    });
});

describe("the native fetch", () => {
    beforeEach(() => bridge.reset());

    test("asks fetch_public_json for the path; only the exact cancel text is a cancellation", async () => {
        bridge.answer("fetch_public_json", () => CATALOG);
        assert.deepEqual(await publicFetch("/api/lineups/catalog"), CATALOG);
        assert.deepEqual(bridge.calls[0], { name: "fetch_public_json", args: { path: "/api/lineups/catalog" } });
        const rejections = [
            { text: "请求已取消", cancelled: true },
            { text: "请求已取消。", cancelled: false },
            { text: "404：这个点位暂时不可用，可能已下架", cancelled: false },
        ];
        for (const {text, cancelled} of rejections) {
            bridge.answer("fetch_public_json", () => {
                throw text;
            });
            await assert.rejects(publicFetch("/api/lineups/5"), (error) => isCancellation(error) === cancelled && error.message === text);
        }
    });

    test("cancelAll of a client on the bridge sends cancel_public_requests", async () => {
        bridge.answer("cancel_public_requests", () => {
            throw "不允许";
        });
        new LineupDataClient({ storage: memoryStorage() }).cancelAll();
        await Promise.resolve();
        assert.deepEqual(bridge.commandNames(), ["cancel_public_requests"]);
    });
});
