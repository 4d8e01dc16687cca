import "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, beforeEach, mock, test} from "node:test";
import {IDBFactory} from "fake-indexeddb";

import {createEquipmentImageStore} from "../../src-ui/equipment/equipment-image-store.js";
import {
    builtInCatalog,
    installPhotoStandIns,
    pictureBytes,
    pngFile,
    product,
    scriptedFetch,
    VIPER,
} from "./support/equipment-fixtures.js";

const DAY = 86400000;
const START = Date.UTC(2026, 11, 14, 12);

const photoEncoder = installPhotoStandIns();
beforeEach(() => mock.timers.enable({ apis: ["Date"], now: START }));
afterEach(() => mock.timers.reset());

function downloaded(products, revision = "remote.2") {
    return { schemaVersion: 1, revision, products: [...builtInCatalog().products, ...products] };
}

function makeStore(options = {}) {
    return createEquipmentImageStore({ catalog: builtInCatalog(), indexedDBImpl: new IDBFactory(), ...options });
}

async function rejects(promise, code) {
    await assert.rejects(promise, (error) => error.code === code && error.message === code);
}

test("a download that gives one product's name to another is refused whole", async () => {
    const moved = product("thief", "mouse", "Razer Viper V4 Pro White", pictureBytes(50, 9));
    const cases = [
        { name: "beside the product that has it", catalog: downloaded([moved]) },
        // Valid on its own: only the built-in catalogue holds the alias it takes.
        { name: "alone", catalog: { schemaVersion: 1, revision: "remote.2", products: [moved] } },
    ];
    for (const { name, catalog } of cases) {
        const store = makeStore({ fetchImpl: scriptedFetch({ "/catalog-v1.json": catalog }).fetch });
        await rejects(store.update(), "INVALID_CATALOG").catch((error) => assert.fail(`${name}: ${error}`));
        const status = store.getStatus();
        assert.equal(status.revision, "built-in.1", name);
        assert.equal(status.offline, false, name);
        assert.equal(status.lastError, "INVALID_CATALOG", name);
        assert.equal(
            store.resolve("mouse", "razer viper v4 pro white").src, "assets/equipment/product-viper.png", name);
    }
});

test("the catalogue is asked for at most daily unless forced, and only as the Part's fetch asks", async () => {
    const { fetch, calls } = scriptedFetch({ "/catalog-v1.json": downloaded([], "remote.1") });
    const store = makeStore({ fetchImpl: fetch });
    assert.equal((await store.update()).revision, "remote.1");
    await store.update();
    mock.timers.tick(DAY - 1);
    await store.update();
    assert.equal(calls.length, 1);
    mock.timers.tick(1);
    await store.update();
    await store.update({ force: true });
    assert.equal(calls.length, 3);
    const { init } = calls[0];
    assert.deepEqual({ ...init, signal: undefined }, {
        method: "GET", credentials: "omit", redirect: "error", referrerPolicy: "no-referrer", cache: "no-store",
        signal: undefined });
});

test("a failed check is remembered before fetching, so a failing feed waits a day, and sets offline", async () => {
    const factory = new IDBFactory();
    const { fetch, calls } = scriptedFetch({ "/catalog-v1.json": new TypeError("unreachable") });
    const first = makeStore({ fetchImpl: fetch, indexedDBImpl: factory });
    await rejects(first.update(), "UPDATE_FAILED");
    assert.equal(first.getStatus().offline, true);
    first.destroy();
    const second = makeStore({ fetchImpl: fetch, indexedDBImpl: factory });
    const status = await second.update();
    assert.equal(status.lastCheckedAt, START);
    assert.equal(calls.length, 1);
});

test("answers that are redirected, from another address or too large count as failures", async () => {
    const body = JSON.stringify(downloaded([]));
    const cases = [
        { name: "redirected", route: { body, response: { redirected: true } } },
        { name: "other address", route: { body, response: { url: "https://elsewhere.example/catalog-v1.json" } } },
        { name: "declared too large", route: { body, response: { headers: { "content-length": "1048577" } } } },
        { name: "declared nonsense", route: { body, response: { headers: { "content-length": "12abc" } } } },
        { name: "streamed too large", route: " ".repeat(1048577) },
    ];
    for (const { name, route } of cases) {
        const store = makeStore({ fetchImpl: scriptedFetch({ "/catalog-v1.json": route }).fetch });
        await rejects(store.update(), "UPDATE_FAILED").catch((error) => assert.fail(`${name}: ${error}`));
    }
});

test("a catalogue that is not strict UTF-8 JSON is invalid", async () => {
    const broken = Uint8Array.from([0x7b, 0xff, 0x7d]);
    const store = makeStore({ fetchImpl: scriptedFetch({ "/catalog-v1.json": broken }).fetch });
    await rejects(store.update(), "INVALID_CATALOG");
});

test("a picture one byte off is not cached and not asked again for five minutes", async () => {
    const right = pictureBytes(120, 5);
    const wrong = pictureBytes(121, 5);
    const added = product("added", "headphones", "Moondrop Blessing 3", right);
    let serve = wrong;
    const { fetch, calls } = scriptedFetch({
        "/catalog-v1.json": downloaded([added]),
        "/assets/equipment/product-added.png": () => serve,
    });
    const store = makeStore({ fetchImpl: fetch });
    await store.update();
    await rejects(store.prepare("headphones", "Moondrop Blessing 3"), "IMAGE_INTEGRITY");
    await rejects(store.prepare("headphones", "Moondrop Blessing 3"), "IMAGE_INTEGRITY");
    assert.equal(calls.length, 2, "the catalogue and one picture");
    assert.equal(store.resolve("headphones", "Moondrop Blessing 3"), null);
    mock.timers.tick(300000);
    serve = right;
    const picture = await store.prepare("headphones", "moondrop  blessing 3");
    assert.equal(picture.source, "cached");
    assert.ok(picture.src.startsWith("data:image/png;base64,"));
    assert.equal(store.getStatus().cachedImages, 1);
});

test("pictures of a built-in product are not downloaded; an unknown model has none", async () => {
    const { fetch, calls } = scriptedFetch({});
    const store = makeStore({ fetchImpl: fetch });
    assert.deepEqual(await store.prepare("mouse", "Razer Viper V4 Pro"), {
        src: "assets/equipment/product-viper.png", modelName: "Razer Viper V4 Pro", source: "bundled", reference: true });
    assert.equal(await store.prepare("mouse", "Logitech G Pro"), null);
    assert.equal(calls.length, 0);
});

test("the cache keeps the most recently used pictures within 24 MiB of data URLs", async () => {
    const big = Array.from({ length: 10 }, (_, index) => pictureBytes(2097152, index + 10));
    const products = big.map((bytes, index) => product(`big-${index}`, "display", `Monitor ${index}`, bytes));
    const routes = { "/catalog-v1.json": downloaded(products) };
    big.forEach((bytes, index) => { routes[`/assets/equipment/product-big-${index}.png`] = bytes; });
    const store = makeStore({ fetchImpl: scriptedFetch(routes).fetch, indexedDBImpl: undefined });
    await store.update();
    for (let index = 0; index < big.length; index += 1) {
        mock.timers.tick(1000);
        await store.prepare("display", `Monitor ${index}`);
    }
    const status = store.getStatus();
    assert.equal(status.cachedImages, 8);
    assert.ok(status.cacheBytes <= 25165824);
    assert.equal(store.resolve("display", "Monitor 0"), null);
    assert.equal(store.resolve("display", "Monitor 9").source, "cached");
});

test("two quick photo choices for one model: the first ends cancelled, the second stays", async () => {
    const factory = new IDBFactory();
    const store = makeStore({ accountId: 7, indexedDBImpl: factory });
    const first = store.setPhoto("mouse", "Razer Viper V4 Pro", pngFile(800, 600));
    const second = store.setPhoto("mouse", "razer viper v4 pro", pngFile(640, 480));
    await rejects(first, "CANCELLED");
    const kept = await second;
    assert.equal(kept.source, "personal");
    store.destroy();
    const again = makeStore({ accountId: "7", indexedDBImpl: factory });
    await again.load();
    assert.equal(again.resolve("mouse", "Razer Viper V4 Pro").src, kept.src);
    assert.equal(again.getStatus().personalPhotos, 1);
});

test("photos belong to one account; without an account they cannot be saved", async () => {
    const factory = new IDBFactory();
    const owner = makeStore({ accountId: 7, indexedDBImpl: factory });
    await owner.setPhoto("keyboard", "Wooting 60HE+", pngFile(100, 100));
    owner.destroy();
    const other = makeStore({ accountId: 8, indexedDBImpl: factory });
    await other.load();
    assert.equal(other.resolve("keyboard", "Wooting 60HE+").source, "bundled");
    const guest = makeStore({ accountId: "", indexedDBImpl: factory });
    await rejects(guest.setPhoto("keyboard", "Wooting 60HE+", pngFile(100, 100)), "ACCOUNT_REQUIRED");
    assert.equal(guest.resolve("keyboard", "Wooting 60HE+").source, "bundled");
    await rejects(other.setPhoto("keyboard", "  ", pngFile(100, 100)), "INVALID_MODEL");
});

test("photo files are refused by declared type, size and header before anything is decoded", async () => {
    const store = makeStore({ accountId: 7 });
    const huge = new File([new Uint8Array(10485761)], "big.png", { type: "image/png" });
    const cases = [
        { name: "gif", file: pngFile(10, 10, "a.gif", "image/gif"), code: "PHOTO_TYPE" },
        { name: "mislabelled", file: pngFile(10, 10, "a.jpg", "image/jpeg"), code: "PHOTO_TYPE" },
        { name: "empty", file: new File([], "a.png", { type: "image/png" }), code: "PHOTO_TOO_LARGE" },
        { name: "over 10 MiB", file: huge, code: "PHOTO_TOO_LARGE" },
        { name: "too wide", file: pngFile(8193, 10), code: "PHOTO_DIMENSIONS" },
        { name: "too many pixels", file: pngFile(5000, 4000), code: "PHOTO_DIMENSIONS" },
        { name: "no header", file: new File([pictureBytes(12)], "a.png", { type: "image/png" }), code: "PHOTO_DECODE" },
    ];
    for (const { name, file, code } of cases) {
        await rejects(store.setPhoto("mouse", "Razer Viper V4 Pro", file), code)
            .catch((error) => assert.fail(`${name}: ${error}`));
    }
});

test("a cleaned photo of up to 2 MiB is kept; one byte more gets the limit's text", async () => {
    const store = makeStore({ accountId: 7 });
    const cases = [
        { bytes: 2097151, code: null },
        { bytes: 2097152, code: null },
        { bytes: 2097153, code: "PHOTO_TOO_LARGE" },
        { bytes: 2097154, code: "PHOTO_TOO_LARGE" },
        { bytes: 2097155, code: "PHOTO_TOO_LARGE" },
    ];
    try {
        for (const { bytes, code } of cases) {
            photoEncoder.encodedLength = bytes;
            const saving = store.setPhoto("mouse", "Razer Viper V4 Pro", pngFile(100, 100));
            if (code) {
                await rejects(saving, code).catch((error) => assert.fail(`${bytes} bytes: ${error}`));
            } else {
                assert.equal((await saving).source, "personal", `${bytes} bytes`);
            }
        }
    } finally {
        photoEncoder.encodedLength = null;
    }
});

test("without a usable database the store works in memory and says it is not persistent", async () => {
    const broken = { open() { throw new Error("denied"); } };
    for (const indexedDBImpl of [undefined, broken]) {
        const store = createEquipmentImageStore({ catalog: builtInCatalog(), accountId: 7, indexedDBImpl });
        const status = await store.load();
        assert.equal(status.persistent, false);
        assert.equal((await store.setPhoto("mouse", "Razer Viper V4 Pro", pngFile(50, 50))).source, "personal");
        assert.equal((await store.removePhoto("mouse", "Razer Viper V4 Pro")).source, "bundled");
    }
});

test("a destroyed store cancels what runs and refuses what comes", async () => {
    let release;
    const { fetch } = scriptedFetch({ "/catalog-v1.json": () => new Promise((resolve) => { release = resolve; }) });
    const store = makeStore({ fetchImpl: (address, init) => {
        init.signal.addEventListener("abort", () => release?.(new Error("aborted")));
        return fetch(address, init);
    } });
    const running = store.update();
    await new Promise((resolve) => setTimeout(resolve, 20));
    store.destroy();
    await rejects(running, "CANCELLED");
    await rejects(store.load(), "CANCELLED");
    assert.deepEqual(store.getOptions("mouse"), [{ name: "Razer Viper V4 Pro" }]);
});

test("a bundled picture stays in use while a downloaded one is cached under its own digest", async () => {
    const renewed = { ...product("viper", "mouse", "Razer Viper V4 Pro", pictureBytes(200, 3)) };
    const catalog = { schemaVersion: 1, revision: "remote.3", products: [renewed, builtInCatalog().products[1]] };
    const { fetch } = scriptedFetch({
        "/catalog-v1.json": catalog, "/assets/equipment/product-viper.png": pictureBytes(200, 3) });
    const store = makeStore({ fetchImpl: fetch });
    await store.update();
    assert.equal(store.resolve("mouse", "Razer Viper V4 Pro").source, "bundled");
    assert.equal((await store.prepare("mouse", "Razer Viper V4 Pro")).source, "cached");
    assert.notEqual(VIPER.length, 200);
});
