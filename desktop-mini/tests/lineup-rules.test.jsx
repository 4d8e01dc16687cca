// Address rules, steps, step texts, the search and the library of the assistant's lineup data.
import "./support/dom.js";
import assert from "node:assert/strict";
import {describe, test} from "node:test";
import {LEGACY_HOST, LEGACY_WWW_HOST, PRIMARY_MEDIA_HOST} from "@kavrion/deployment";
import {AGENTS, MAPS, abilityOf} from "../src/data/game-tables.js";
import {LIBRARY_KEY, LineupLibrary, lineupPageUrl} from "../src/data/library.js";
import {imageUrls, mediaFallbackUrl, safeMediaUrl} from "../src/data/media.js";
import {normaliseDetail} from "../src/data/normalise.js";
import {readCatalogue} from "../src/data/catalogue.js";
import {filterRows} from "../src/data/search.js";
import {buildSteps, parseStepText} from "../src/data/steps.js";
import {contentCatalog} from "../../src-ui/content/content-data.js";
import {mediaAddressCases} from "../../tests/fixtures/media-addresses.js";
import {fixture, memoryStorage} from "./support/fixtures.js";

const MEDIA = "https://media.kavrion.example";
const SITE = "https://kavrion.example";

describe("media addresses", () => {
    const cases = [
        { input: "/api/media/lineups/image/original/a.png", safe: `${MEDIA}/lineups/image/original/a.png` },
        { input: "https://www.kavrion.example/api/media/lineups/image/x.webp", safe: `${MEDIA}/lineups/image/x.webp` },
        { input: "https://images.retired.kavrion.example/lineups/image/b.png", safe: `${MEDIA}/lineups/image/b.png` },
        { input: "https://images.retired.kavrion.example/other/b.png", safe: "https://images.retired.kavrion.example/other/b.png" },
        { input: `${MEDIA}:443/lineups/image/c.png`, safe: `${MEDIA}/lineups/image/c.png` },
        { input: "https://app.kavrion.example/logo.png", safe: "https://app.kavrion.example/logo.png" },
        { input: `${MEDIA}:8443/lineups/image/c.png`, safe: "" },
        { input: "https://user@media.kavrion.example/lineups/image/c.png", safe: "" },
        { input: "https://user:pw@media.kavrion.example/c.png", safe: "" },
        { input: "https://evil.example/lineups/image/c.png", safe: "" },
        { input: "//evil.example/c.png", safe: "" },
        { input: "http://media.kavrion.example/c.png", safe: "" },
        { input: "HTTPS://media.kavrion.example/c.png", safe: "" },
        { input: "media.kavrion.example/c.png", safe: "" },
        { input: "/a\\b.png", safe: "" },
        { input: "/a\nb.png", safe: "" },
        { input: `/${"a".repeat(4096)}`, safe: "" },
        { input: 5, safe: "" },
    ];
    for (const {input, safe} of cases) {
        test(`safeMediaUrl(${JSON.stringify(String(input).slice(0, 60))})`, () => assert.equal(safeMediaUrl(input), safe));
    }

    test("fallbacks lead from a media host to the site's media path, once", () => {
        const fallbacks = [
            { input: `${MEDIA}/lineups/image/original/a.png?imageMogr2/x`, fallback: `${SITE}/api/media/lineups/image/original/a.png` },
            { input: `${MEDIA}/lineups/video/5.mp4`, fallback: `${SITE}/api/media/lineups/video/5.mp4` },
            { input: "https://media.legacy.kavrion.example/lineups/image/a.png", fallback: `${SITE}/api/media/lineups/image/a.png` },
            { input: `${SITE}/api/media/lineups/image/a.png`, fallback: "" },
            { input: `${MEDIA}/avatars/a.png`, fallback: "" },
            { input: "https://evil.example/lineups/image/a.png", fallback: "" },
        ];
        for (const {input, fallback} of fallbacks) {
            assert.equal(mediaFallbackUrl(input), fallback, input);
        }
    });

    test("originals on the primary host get the 1280 preview and the 320 thumbnail", () => {
        const original = `${MEDIA}/lineups/image/original/a.png`;
        assert.deepEqual(imageUrls("/api/media/lineups/image/original/a.png"), {
            url: original,
            previewUrl: `${original}?imageMogr2/thumbnail/1280x/format/webp`,
            thumbnailUrl: `${original}?imageMogr2/thumbnail/320x/format/webp`,
        });
        assert.equal(imageUrls(original, `${MEDIA}/lineups/image/t.png`).thumbnailUrl, `${MEDIA}/lineups/image/t.png`);
        assert.deepEqual(imageUrls(`${MEDIA}/lineups/image/other/a.png`), {
            url: `${MEDIA}/lineups/image/other/a.png`, previewUrl: `${MEDIA}/lineups/image/other/a.png`, thumbnailUrl: `${MEDIA}/lineups/image/other/a.png`,
        });
    });

    test("service images reach the same media host as the offline store's downloads", () => {
        const hosts = {primaryMedia: PRIMARY_MEDIA_HOST, legacy: LEGACY_HOST, www: LEGACY_WWW_HOST};
        for (const c of mediaAddressCases(hosts)) {
            assert.equal(imageUrls(c.address).previewUrl, c.preview, c.name);
        }
    });
});

describe("steps", () => {
    test("file-named images are numbered by position; the video comes last", () => {
        const steps = buildSteps(normaliseDetail(fixture("detail-5.json").lineup));
        assert.deepEqual(steps.map(({id, kind, title}) => [id, kind, title]), [
            ["stand", "image", "步骤 1"],
            ["image-1", "image", "步骤 2"],
            ["clip", "video", "视频演示"],
        ]);
        assert.match(steps[0].previewUrl, /1280x/);
        assert.match(steps[1].previewUrl, /1280x/);
    });

    test("without images the preview image is the one image step", () => {
        const lineup = { ...fixture("detail-5.json").lineup, images: [], video: undefined };
        assert.deepEqual(buildSteps(normaliseDetail(lineup)).map(({id, title}) => [id, title]), [["preview", "点位预览"]]);
        const videoOnly = buildSteps(normaliseDetail(fixture("detail-video-only.json").lineup));
        assert.deepEqual(videoOnly.map(({id, kind, title}) => [id, kind, title]), [["video", "video", "演示"]]);
    });

    const texts = [
        { input: "【效果图】：烟落在 B 点包点正中", role: "效果", label: "落点", text: "烟落在 B 点包点正中" },
        { input: "[ 站位 ] 如图。", role: "站位", label: "站位", text: "" },
        { input: "  【描点】- 对准屋檐", role: "瞄点", label: "瞄点", text: "对准屋檐" },
        { input: "[操作步骤]· 跳投", role: "投掷", label: "投掷", text: "跳投" },
        { input: "【补充说明】、注意脚步", role: "场景", label: "场景", text: "注意脚步" },
        { input: "【提示】先清点", role: null, label: "", text: "【提示】先清点" },
        { input: "【七个字的标签啊】文字", role: null, label: "", text: "【七个字的标签啊】文字" },
        { input: "  如 图 所 示 ！ ", role: null, label: "", text: "" },
        { input: "【站位】：：两个冒号", role: "站位", label: "站位", text: "：两个冒号" },
        { input: undefined, role: null, label: "", text: "" },
    ];
    for (const {input, role, label, text} of texts) {
        test(`parseStepText(${JSON.stringify(input)})`, () => assert.deepEqual(parseStepText(input), { role, label, text }));
    }
});

describe("filterRows", () => {
    const rows = readCatalogue(fixture("catalog.json")).lineups;
    const cases = [
        { name: "official map name and agent name with spaces", filters: { query: "  Split  雷兹 " }, ids: [5, 10] },
        { name: "full-width letters", filters: { query: "ＳＰＬＩＴ" }, ids: [5, 10] },
        { name: "ability name", filters: { query: "彩雷飞溅" }, ids: [5] },
        { name: "a tag", filters: { query: "速推" }, ids: [5] },
        { name: "side", filters: { side: "防守" }, ids: [6, 10] },
        { name: "all sides", filters: { side: "全部", mapId: "split" }, ids: [5, 10] },
        { name: "favourites only", filters: { favoritesOnly: true }, favorites: [6], ids: [6] },
        { name: "a term past 150 characters is cut off", filters: { query: `${"a".repeat(149)} 无此词` }, ids: [] },
        { name: "every term must match", filters: { query: "split 苏法" }, ids: [] },
    ];
    for (const {name, filters, favorites = [], ids} of cases) {
        test(name, () => assert.deepEqual(filterRows(rows, filters, favorites).map((row) => row.id), ids));
    }
});

describe("library", () => {
    test("reads only valid unique ids, toggles favourites and moves recents to the front", () => {
        const storage = memoryStorage({ [LIBRARY_KEY]: JSON.stringify({ favoriteIds: [3, 3, "4", 0, 9], recentIds: [1, 2] }) });
        const library = new LineupLibrary({ storage });
        assert.deepEqual(library.getSnapshot(), { favoriteIds: [3, 9], recentIds: [1, 2] });
        assert.deepEqual(library.toggleFavorite(7).favoriteIds, [7, 3, 9]);
        assert.deepEqual(library.toggleFavorite(3).favoriteIds, [7, 9]);
        assert.deepEqual(library.recordRecent(2).recentIds, [2, 1]);
        assert.deepEqual(library.toggleFavorite(-1).favoriteIds, [7, 9]);
        assert.deepEqual(JSON.parse(storage.items.get(LIBRARY_KEY)), { favoriteIds: [7, 9], recentIds: [2, 1] });
    });

    test("lists are cut to 500 favourites and 30 recents", () => {
        const many = Array.from({ length: 600 }, (_, i) => i + 1);
        const library = new LineupLibrary({ storage: memoryStorage({ [LIBRARY_KEY]: JSON.stringify({ favoriteIds: many.slice(0, 300), recentIds: many }) }) });
        assert.equal(library.getSnapshot().recentIds.length, 30);
        for (const id of many.slice(300)) {
            library.toggleFavorite(id);
        }
        assert.equal(library.getSnapshot().favoriteIds.length, 500);
        assert.equal(library.recordRecent(1000).recentIds.length, 30);
    });

    test("a stored text above the cap or broken JSON reads as empty", () => {
        for (const text of ["{", JSON.stringify({ favoriteIds: Array(5000).fill(12345) })]) {
            assert.deepEqual(new LineupLibrary({ storage: memoryStorage({ [LIBRARY_KEY]: text }) }).getSnapshot(), { favoriteIds: [], recentIds: [] });
        }
    });

    test("lineup page addresses", () => {
        assert.equal(lineupPageUrl(42), `${SITE}/maps?lineup=42`);
        assert.equal(lineupPageUrl("42"), `${SITE}/maps`);
    });
});

describe("game tables", () => {
    test("follow the shared table, with the site's picture paths", () => {
        assert.deepEqual(MAPS.map((map) => map.id), contentCatalog.maps.map((map) => map.id));
        assert.equal(MAPS[0].tacticalImage, `${SITE}/valorant/maps/split-map.png`);
        assert.equal(MAPS[0].splashImage, `${SITE}/valorant/maps/split-thumb.png`);
        assert.equal(AGENTS.length, 29);
        assert.equal(abilityOf("raze-grenade").image, `${SITE}/valorant/thumbnails/abilities/raze-grenade.webp`);
    });
});
