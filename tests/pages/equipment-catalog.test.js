import "./support/dom.js";

import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {test} from "node:test";

import {EQUIPMENT_CATALOG} from "../../src-ui/equipment/equipment-catalog-data.js";
import {
    createEquipmentImageStore,
    normalizeEquipmentImageName,
    validateEquipmentCatalog,
} from "../../src-ui/equipment/equipment-image-store.js";
import {builtInCatalog, scriptedFetch, sha256} from "./support/equipment-fixtures.js";

const FRONT_END = new URL("../../src-ui/", import.meta.url);

test("the built-in catalogue names its pictures by their packed bytes and digests", () => {
    const catalog = validateEquipmentCatalog(EQUIPMENT_CATALOG);
    assert.equal(catalog.revision, "2026-10-01.2");
    const counts = {};
    for (const product of catalog.products) {
        counts[product.category] = (counts[product.category] ?? 0) + 1;
        const bytes = readFileSync(new URL(product.image.path, FRONT_END));
        assert.match(product.image.path, /^assets\/equipment\/product-[0-9a-f]{20}\.png$/);
        assert.equal(bytes.length, product.image.bytes, product.name);
        assert.equal(sha256(bytes), product.image.sha256, product.name);
        assert.ok(bytes.length <= 60 * 1024);
    }
    assert.deepEqual(counts, { mouse: 26, keyboard: 24, display: 12, headphones: 19 });
    const store = createEquipmentImageStore({ catalog: EQUIPMENT_CATALOG });
    assert.equal(store.resolve("display", "q25g4s").modelName, "AOC Q25G4S");
    assert.equal(store.resolve("keyboard", "EV63").modelName, "IQUNIX EV63");
    assert.equal(store.getOptions("display").length, 12);
});

test("model names are normalised only in case, typography and white space", () => {
    const cases = [
        ["mouse", "  Razer   Viper\u3000V3 ", "razer viper v3"],
        ["mouse", "Razer\tViper", ""],
        ["mouse", "ＡＢＣ", "abc"],
        ["mouse", "Razer\u0001", ""],
        ["mouse", "x".repeat(181), ""],
        ["mouse", "...", ""],
        ["chair", "Razer", ""],
    ];
    for (const [category, name, expected] of cases) {
        assert.equal(normalizeEquipmentImageName(category, name), expected, name);
    }
});

test("validation keeps a clean copy: trimmed names, aliases without repeats, digests in lower case", () => {
    const raw = builtInCatalog();
    raw.products[0].name = "  Razer Viper V4 Pro ";
    raw.products[0].aliases = ["Razer Viper V4 Pro White", "razer viper v4 pro white", " RAZER VIPER V4 PRO "];
    raw.products[0].image.sha256 = raw.products[0].image.sha256.toUpperCase();
    raw.products[0].extra = true;
    const catalog = validateEquipmentCatalog(raw);
    assert.equal(catalog.products[0].name, "Razer Viper V4 Pro");
    assert.deepEqual(catalog.products[0].aliases, ["Razer Viper V4 Pro White"]);
    assert.equal(catalog.products[0].image.sha256, raw.products[0].image.sha256.toLowerCase());
    assert.equal(Object.hasOwn(catalog.products[0], "extra"), false);
    assert.ok(Object.isFrozen(catalog.products[0].image));
});

// A seeded generator of damaged catalogues: each case is applied to a fresh valid one.
function random(seed) {
    let state = seed;
    return () => {
        state = (state * 1103515245 + 12345) % 2147483648;
        return state / 2147483648;
    };
}

const WRONG_VALUES = [null, 1e308, -1, 2 ** 53, "", "x".repeat(3000), [], {}, true, "ZZ", 0.5];
const MUTATIONS = [
    (text, pick) => text.slice(0, Math.floor(pick() * text.length)),
    (text, pick) => {
        const value = JSON.parse(text);
        const product = value.products[Math.floor(pick() * value.products.length)];
        const field = ["id", "category", "name", "aliases", "image", "sourceUrl"][Math.floor(pick() * 6)];
        product[field] = WRONG_VALUES[Math.floor(pick() * WRONG_VALUES.length)];
        return JSON.stringify(value);
    },
    (text, pick) => {
        const value = JSON.parse(text);
        const image = value.products[Math.floor(pick() * value.products.length)].image;
        image[["path", "bytes", "sha256"][Math.floor(pick() * 3)]] = WRONG_VALUES[Math.floor(pick() * WRONG_VALUES.length)];
        return JSON.stringify(value);
    },
    (text, pick) => {
        const value = JSON.parse(text);
        value.products.push({ ...value.products[Math.floor(pick() * value.products.length)] });
        return JSON.stringify(value);
    },
    (text, pick) => {
        const value = JSON.parse(text);
        const from = value.products[Math.floor(pick() * value.products.length)];
        const to = value.products[Math.floor(pick() * value.products.length)];
        to.aliases = [...to.aliases, from.name];
        return JSON.stringify(value);
    },
    (text) => text.replace('"revision":', '"revision":"dup","revision":'),
    (text, pick) => {
        const value = JSON.parse(text);
        value[["schemaVersion", "revision", "products"][Math.floor(pick() * 3)]] = WRONG_VALUES[Math.floor(pick() * WRONG_VALUES.length)];
        return JSON.stringify(value);
    },
    (text, pick) => {
        const value = JSON.parse(text);
        value.products[Math.floor(pick() * value.products.length)].category = "keyboard";
        return JSON.stringify(value);
    },
];

test("a damaged download ends in a valid catalogue or INVALID_CATALOG, never half applied", async () => {
    const pick = random(53);
    const valid = JSON.stringify({ ...EQUIPMENT_CATALOG, revision: "remote.1" });
    for (let round = 0; round < 160; round += 1) {
        const text = MUTATIONS[round % MUTATIONS.length](valid, pick);
        const store = createEquipmentImageStore({
            catalog: EQUIPMENT_CATALOG, fetchImpl: scriptedFetch({ "/catalog-v1.json": text }).fetch });
        const before = store.getOptions("mouse");
        let accepted;
        try {
            accepted = validateEquipmentCatalog(JSON.parse(text));
        } catch {
            accepted = null;
        }
        try {
            const status = await store.update();
            assert.equal(status.revision, accepted?.revision ?? "no valid catalogue", `round ${round}`);
        } catch (error) {
            assert.equal(error.code, "INVALID_CATALOG", `round ${round}`);
            assert.equal(store.getStatus().revision, "2026-10-01.2");
            assert.deepEqual(store.getOptions("mouse"), before);
            assert.equal(store.getStatus().offline, false);
        }
        store.destroy();
    }
});
