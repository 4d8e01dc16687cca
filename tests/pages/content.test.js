import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {test} from "node:test";

import {contentCatalog} from "../../src-ui/content/content-data.js";
import {contentImageSources, normalizePublishedLineups, safeContentAsset} from "../../src-ui/content/content.js";
import {
    LEGACY_HOST,
    LEGACY_MEDIA_HOST,
    LEGACY_WWW_HOST,
    PRIMARY_HOST,
    PRIMARY_MEDIA_HOST,
    RETIRED_MEDIA_HOST,
} from "../../src-ui/deployment.js";
import {mediaAddressCases} from "../fixtures/media-addresses.js";

const SITE = `https://${LEGACY_HOST}`;
const MEDIA = `https://${PRIMARY_MEDIA_HOST}`;
const PREVIEW = "?imageMogr2/thumbnail/1280x/format/webp";
const THUMBNAIL = "?imageMogr2/thumbnail/320x/format/webp";
const SHAPE_ERROR = "点位目录格式无法识别，请稍后重试";

test("safeContentAsset accepts catalogue pictures and HTTPS media addresses only", () => {
    const cases = [
        { name: "catalogue picture", input: "assets/valorant/maps/ascent-map.png", expected: "assets/valorant/maps/ascent-map.png" },
        { name: "extension in capitals", input: "assets/valorant/thumbnails/agents/Jett.WEBP", expected: "assets/valorant/thumbnails/agents/Jett.WEBP" },
        { name: "other asset folder", input: "assets/other/ascent-map.png", expected: "" },
        { name: "folder in capitals", input: "assets/Valorant/maps/ascent-map.png", expected: "" },
        { name: "other picture kind", input: "assets/valorant/maps/ascent-map.jpg", expected: "" },
        { name: "climbing out", input: "assets/valorant/../icon.png", expected: "" },
        { name: "query on a picture", input: "assets/valorant/maps/ascent-map.png?x", expected: "" },
        { name: "root-relative path", input: "/uploads/a.png", expected: `${SITE}/uploads/a.png` },
        { name: "www form of the site", input: `https://${LEGACY_WWW_HOST}/a.png`, expected: `https://${LEGACY_WWW_HOST}/a.png` },
        { name: "primary media host", input: `${MEDIA}/lineups/image/a.png?x=1#f`, expected: `${MEDIA}/lineups/image/a.png?x=1#f` },
        { name: "retired media host", input: `https://${RETIRED_MEDIA_HOST}/a.png`, expected: `https://${RETIRED_MEDIA_HOST}/a.png` },
        { name: "legacy media host", input: `https://${LEGACY_MEDIA_HOST}/v.mp4`, expected: `https://${LEGACY_MEDIA_HOST}/v.mp4` },
        { name: "host in capitals", input: `https://${PRIMARY_MEDIA_HOST.toUpperCase()}/a.png`, expected: `${MEDIA}/a.png` },
        { name: "default port written out", input: `https://${PRIMARY_MEDIA_HOST}:443/a.png`, expected: `${MEDIA}/a.png` },
        { name: "other port", input: `https://${PRIMARY_MEDIA_HOST}:8443/a.png`, expected: "" },
        { name: "plain HTTP", input: `http://${PRIMARY_MEDIA_HOST}/a.png`, expected: "" },
        { name: "user name", input: `https://user@${PRIMARY_MEDIA_HOST}/a.png`, expected: "" },
        { name: "password only", input: `https://:secret@${PRIMARY_MEDIA_HOST}/a.png`, expected: "" },
        { name: "the primary site is no media host", input: `https://${PRIMARY_HOST}/a.png`, expected: "" },
        { name: "unknown host", input: "https://images.elsewhere.example/a.png", expected: "" },
        { name: "media host as a prefix", input: `https://${PRIMARY_MEDIA_HOST}.elsewhere.example/a.png`, expected: "" },
        { name: "scheme-relative", input: "//images.elsewhere.example/a.png", expected: "" },
        { name: "backslash", input: "/\\images.elsewhere.example/a.png", expected: "" },
        { name: "control character", input: "/a\n.png", expected: "" },
        { name: "relative without slash", input: "a.png", expected: "" },
        { name: "script address", input: "javascript:alert(1)", expected: "" },
        { name: "data address", input: "data:image/png;base64,AAAA", expected: "" },
        { name: "not a text", input: 42, expected: "" },
        { name: "absent", input: undefined, expected: "" },
    ];
    for (const c of cases) {
        assert.equal(safeContentAsset(c.input), c.expected, c.name);
    }
});

test("contentImageSources moves service images to the primary media host and derives their smaller forms", () => {
    const original = `${MEDIA}/lineups/image/original/a.png`;
    const cases = [
        {
            name: "site media path of an original",
            source: "/api/media/lineups/image/original/a.png",
            expected: { original, preview: original + PREVIEW, thumbnail: original + THUMBNAIL },
        },
        {
            name: "www site, query replaced and fragment kept",
            source: `https://${LEGACY_WWW_HOST}/api/media/lineups/image/original/a.png?v=2#step`,
            expected: { original: `${original}?v=2#step`, preview: `${original}${PREVIEW}#step`, thumbnail: `${original}${THUMBNAIL}#step` },
        },
        {
            name: "retired host, not an original",
            source: `https://${RETIRED_MEDIA_HOST}/lineups/image/thumbs/b.webp`,
            expected: Array(3).fill(`${MEDIA}/lineups/image/thumbs/b.webp`),
        },
        {
            name: "retired host outside the lineup images",
            source: `https://${RETIRED_MEDIA_HOST}/avatars/c.png`,
            expected: Array(3).fill(`https://${RETIRED_MEDIA_HOST}/avatars/c.png`),
        },
        {
            name: "site path outside the lineup images",
            source: "/api/media/avatars/c.png",
            expected: Array(3).fill(`${SITE}/api/media/avatars/c.png`),
        },
        {
            name: "legacy media host stays",
            source: `https://${LEGACY_MEDIA_HOST}/lineups/image/original/d.png`,
            expected: Array(3).fill(`https://${LEGACY_MEDIA_HOST}/lineups/image/original/d.png`),
        },
        {
            name: "explicit thumbnail that differs",
            source: original,
            thumbnail: `https://${RETIRED_MEDIA_HOST}/lineups/image/thumbs/a.webp`,
            expected: { original, preview: original + PREVIEW, thumbnail: `${MEDIA}/lineups/image/thumbs/a.webp` },
        },
        {
            name: "explicit thumbnail equal to the original",
            source: original,
            thumbnail: "/api/media/lineups/image/original/a.png",
            expected: { original, preview: original + PREVIEW, thumbnail: original + THUMBNAIL },
        },
        {
            name: "foreign explicit thumbnail",
            source: original,
            thumbnail: "https://images.elsewhere.example/a.png",
            expected: { original, preview: original + PREVIEW, thumbnail: original + THUMBNAIL },
        },
        {
            name: "catalogue picture",
            source: "assets/valorant/maps/bind-thumb.png",
            expected: Array(3).fill("assets/valorant/maps/bind-thumb.png"),
        },
        {
            name: "foreign source",
            source: "https://images.elsewhere.example/a.png",
            expected: Array(3).fill(""),
        },
    ];
    for (const c of cases) {
        const expected = Array.isArray(c.expected)
            ? { original: c.expected[0], preview: c.expected[1], thumbnail: c.expected[2] }
            : c.expected;
        assert.deepEqual(contentImageSources(c.source, c.thumbnail), expected, c.name);
    }
});

test("service images reach the same media host as the offline store's downloads", () => {
    const hosts = {primaryMedia: PRIMARY_MEDIA_HOST, legacy: LEGACY_HOST, www: LEGACY_WWW_HOST};
    for (const c of mediaAddressCases(hosts)) {
        assert.equal(contentImageSources(c.address).preview, c.preview, c.name);
    }
});

test("normalizePublishedLineups keeps the first published record of each id, unchanged and in order", () => {
    const first = { id: 7, mapId: "ascent", title: "A 点烟", status: "已发布", extra: { kept: true } };
    const replies = [
        { name: "array", reply: (records) => records },
        { name: "catalogue object", reply: (records) => ({ lineups: records, generatedAt: "x" }) },
    ];
    const records = [
        first,
        { id: 7, mapId: "bind", title: "same id later" },
        { id: 8, mapId: "bind", title: "draft", status: "草稿" },
        { id: 9, mapId: "bind", title: "   \u3000" },
        { id: 10, mapId: "nowhere", title: "unknown map" },
        { id: 0, mapId: "bind", title: "zero id" },
        { id: 1.5, mapId: "bind", title: "fraction id" },
        { id: "11", mapId: "bind", title: "text id" },
        { id: 2 ** 53, mapId: "bind", title: "unsafe id" },
        null,
        "lineup",
        { id: 12, mapId: "bind", title: 12 },
        { id: 8, mapId: "bind", title: "published after a dropped draft", status: "" },
        { id: 13, mapId: "split", title: " B 点闪 " },
    ];
    for (const c of replies) {
        const published = normalizePublishedLineups(c.reply(records));
        assert.deepEqual(published.map((record) => record.id), [7, 8, 13], c.name);
        assert.equal(published[0], first, c.name);
        assert.equal(published[2].title, " B 点闪 ", c.name);
    }
    const catalog = { maps: [{ id: "bind" }] };
    assert.deepEqual(normalizePublishedLineups(records, catalog).map((record) => record.id), [7, 8]);
});

test("normalizePublishedLineups throws on a reply of any other shape", () => {
    for (const reply of [{}, { lineups: {} }, { lineups: "[]" }, null, undefined, "[]", 3]) {
        assert.throws(() => normalizePublishedLineups(reply), { message: SHAPE_ERROR }, JSON.stringify(reply));
    }
});

test("the catalogue names every map, agent and ability once with a picture of the right kind", () => {
    const { maps, agents, abilities } = contentCatalog;
    assert.deepEqual([maps.length, agents.length, abilities.length], [13, 29, 116]);
    assert.deepEqual(
        abilities.slice(0, 4).map((ability) => [ability.id, ability.agentId, ability.name]),
        [
            ["gekko-ability1", "gekko", "顽皮搭档"],
            ["gekko-ability2", "gekko", "炫晕光波"],
            ["gekko-grenade", "gekko", "嗨爆全场"],
            ["gekko-ultimate", "gekko", "无敌超鲨"],
        ],
    );
    assert.deepEqual([...new Set(abilities.map((ability) => ability.agentId))], agents.map((agent) => agent.id));
    assert.ok(Object.isFrozen(contentCatalog) && Object.isFrozen(maps) && Object.isFrozen(abilities[0]));
    const paths = [
        ...maps.flatMap((map) => [map.tacticalImage, map.splashImage]),
        ...agents.map((agent) => agent.image),
        ...abilities.map((ability) => ability.image),
    ];
    assert.equal(new Set(paths).size, paths.length);
    for (const path of paths) {
        assert.equal(safeContentAsset(path), path, path);
        const bytes = readFileSync(new URL(`../../src-ui/${path}`, import.meta.url));
        const kind = path.endsWith(".png")
            ? bytes.subarray(1, 4).toString("latin1") === "PNG"
            : bytes.subarray(0, 4).toString("latin1") === "RIFF" && bytes.subarray(8, 12).toString("latin1") === "WEBP";
        assert.ok(kind, `${path} is not a picture of its kind`);
    }
});
