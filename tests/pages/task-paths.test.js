import "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {LEGACY_HOST, PRIMARY_HOST} from "../../src-ui/deployment.js";
import {safeTaskPath, sanitizeTaskPath} from "../../src-ui/tasks/task-data.js";
import {cleanText, positiveId, strategyId} from "../../src-ui/tasks/task-paths.js";

const LEGACY = `https://${LEGACY_HOST}`;
const ATTACK = encodeURIComponent("进攻");

// Every site page besides "/maps" and "/tactics" that resumes; its query never does.
const PLAIN_PATHS = [
    "/",
    "/lineups",
    "/tactics/playbook",
    "/tactics/community",
    "/tactics/help",
    "/tactics/creator",
    "/tactics/replay",
    "/tactics/replay/help",
    "/training",
    "/training/ascent",
    "/aim-duel",
    "/aim-demo",
    "/preaim",
    "/community",
    "/favorites",
    "/tools",
    "/settings",
    "/crosshairs",
    "/game",
    "/next-round",
    "/submit",
    "/ranking",
    "/profile",
    "/about",
    "/support",
    "/contact",
    "/theme-song",
    "/terms",
    "/privacy",
    "/tournaments",
    "/tournaments/new",
    "/tournaments/create",
    "/events/champions-shanghai-2026",
    "/partners",
    "/partners/quorvel",
    "/transfer",
];

test("the plain site pages resume without their query, and only exactly as written", () => {
    assert.equal(PLAIN_PATHS.length, 36);
    for (const path of PLAIN_PATHS) {
        assert.equal(sanitizeTaskPath(`${path}?view=records&from=desktop`), path, path);
        if (path !== "/") {
            assert.equal(sanitizeTaskPath(`${path}/`), null, `${path}/`);
        }
    }
    const others = ["/users/7", "/agents", "/tournaments/42", "/partners/other", "/training/bind", "/community/post/1"];
    for (const path of others) {
        assert.equal(sanitizeTaskPath(path), null, path);
    }
});

test("sanitizeTaskPath keeps resource identifiers and refuses everything else", () => {
    const cases = [
        { name: "lineup short form", input: "/lineups/42?lineup=42", expected: "/maps?lineup=42" },
        { name: "short form against its query", input: "/lineups/42?lineup=43", expected: null },
        { name: "lineup zero", input: "/lineups/0", expected: null },
        { name: "leading zeros", input: "/maps?lineup=007", expected: "/maps?lineup=7" },
        { name: "map short form", input: "/maps/ascent", expected: "/maps?mapId=ascent" },
        { name: "map short form against its query", input: "/maps/ascent?map=bind", expected: null },
        { name: "map short form of no map", input: "/maps/atlantis", expected: null },
        {
            name: "map query rebuilt",
            input: "/maps?map=ascent&agent=jett&side=进攻&foo=1",
            expected: `/maps?mapId=ascent&agent=jett&side=${ATTACK}`,
        },
        {
            name: "keys put in order",
            input: "/maps?side=all&agent=sova&lineup=9",
            expected: "/maps?lineup=9&agent=sova&side=all"
        },
        { name: "map and mapId that differ", input: "/maps?mapId=ascent&map=bind", expected: null },
        { name: "map and mapId that agree", input: "/maps?mapId=ascent&map=ascent", expected: "/maps?mapId=ascent" },
        { name: "no catalogue agent", input: "/maps?agent=batman", expected: null },
        { name: "no catalogue map", input: "/maps?mapId=atlantis", expected: null },
        { name: "unknown side", input: "/maps?side=middle", expected: null },
        { name: "lineup not a number", input: "/maps?lineup=abc", expected: null },
        {
            name: "strategy",
            input: "/tactics?strategy=Ab_9-x&map=bind&mode=edit",
            expected: "/tactics?strategy=Ab_9-x&map=bind"
        },
        { name: "strategy with a dot", input: "/tactics?strategy=a.b", expected: null },
        { name: "tactics with a fragment", input: "/tactics?strategy=x#board=abc", expected: null },
        { name: "harmless key that contains share", input: "/maps?mapId=ascent&shared=1", expected: null },
        { name: "token in any case", input: "/favorites?AccessToken=1", expected: null },
        { name: "invite key", input: "/community?invite_code=1", expected: null },
        { name: "query of a plain page", input: "/aim-demo?view=records", expected: "/aim-demo" },
        { name: "submit from the directory", input: "/submit?from=desktop", expected: "/submit" },
        { name: "trailing slash", input: "/transfer/", expected: null },
        { name: "legacy origin", input: `${LEGACY}/maps`, expected: "/maps" },
        { name: "legacy origin with its port", input: `https://${LEGACY_HOST}:443/maps`, expected: null },
        { name: "primary origin", input: `https://${PRIMARY_HOST}/maps`, expected: null },
        { name: "other origin", input: "https://elsewhere.example/maps", expected: null },
        { name: "scheme-relative", input: "//elsewhere.example/maps", expected: null },
        { name: "percent in the path", input: "/maps%2Fascent", expected: null },
        { name: "dot segment", input: "/tactics/../maps", expected: null },
        { name: "trailing dot segment", input: "/maps/.", expected: null },
        { name: "backslash", input: "/maps\\ascent", expected: null },
        { name: "space", input: "/maps?mapId= ascent", expected: null },
        { name: "control character", input: "/maps\u0007", expected: null },
        { name: "no workspace", input: "/login?returnTo=%2Fprofile", expected: null },
        { name: "relative without a slash", input: "maps", expected: null },
        { name: "2048 characters", input: `/maps?agent=jett&x=${"a".repeat(2048 - 19)}`, expected: "/maps?agent=jett" },
        { name: "2049 characters", input: `/maps?agent=jett&x=${"a".repeat(2049 - 19)}`, expected: null },
        { name: "not a text", input: 42, expected: null },
    ];
    for (const c of cases) {
        assert.equal(sanitizeTaskPath(c.input), c.expected, c.name);
    }
    assert.equal(safeTaskPath, sanitizeTaskPath);
});

test("the value rules", () => {
    const texts = [
        { input: "  A\u0000大\u001f烟\u007f  ", max: undefined, expected: "A大烟" },
        { input: "abcdef", max: 3, expected: "abc" },
        { input: "x".repeat(130), max: undefined, expected: "x".repeat(120) },
        { input: 12, max: undefined, expected: "" },
    ];
    for (const c of texts) {
        assert.equal(cleanText(c.input, c.max), c.expected, JSON.stringify(c.input));
    }
    const ids = [
        [7, 7],
        ["007", 7],
        ["0", null],
        [0, null],
        ["-5", null],
        [5.5, null],
        ["999999999999999", 999999999999999],
        ["1000000000000000", null],
        ["", null],
        [[7], null],
        [true, null],
        [null, null],
    ];
    for (const [input, expected] of ids) {
        assert.equal(positiveId(input), expected, JSON.stringify(input));
    }
    const strategies = [
        ["Ab_9-x", "Ab_9-x"],
        ["x".repeat(120), "x".repeat(120)],
        ["x".repeat(121), null],
        ["", null],
        ["a b", null],
        [42, null],
    ];
    for (const [input, expected] of strategies) {
        assert.equal(strategyId(input), expected, JSON.stringify(input));
    }
});
