// The training settings query, run in jsdom pages of the official site: it reads the one storage key
// of the trainer's settings on training pages only, and answers what it found. Run by CTest with
// KAVRION_TRAINING_QUERY_DUMP (the program that prints the script) and KAVRION_GENERATED_UI (the
// build's deployment values).
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import path from "node:path";
import {test} from "node:test";
import {pathToFileURL} from "node:url";
import {JSDOM} from "jsdom";

const {PRIMARY_HOST, LEGACY_HOST} = await import(
    pathToFileURL(path.join(process.env.KAVRION_GENERATED_UI, "deployment.js")).href);

const script = execFileSync(process.env.KAVRION_TRAINING_QUERY_DUMP, {encoding: "utf8"});
const KEY = "kavrion.aim.settings.v1";

// The answer of the script in a page at url whose storage holds stored under the key (none: absent).
function query(url, stored) {
    const dom = new JSDOM("<!doctype html><html><body></body></html>", {url, runScripts: "outside-only"});
    dom.window.TextEncoder = TextEncoder; // which jsdom's window lacks
    if (stored !== undefined) {
        dom.window.localStorage.setItem(KEY, stored);
    }
    dom.window.localStorage.setItem("other", "untouched");
    const answer = dom.window.eval(script);
    assert.equal(dom.window.localStorage.getItem("other"), "untouched");
    return JSON.parse(JSON.stringify(answer));
}

const empty = (state) => ({dpi: null, sensitivity: null, state});

test("the first line says what the script may do", () => {
    assert.equal(script.split("\n")[0], "// Fixed native query: no cookies, no other storage keys, no mutations or network.");
});

test("stored settings are read within their ranges", () => {
    const page = `https://${PRIMARY_HOST}/aim-duel`;
    const cases = [
        ["both", {dpi: 800, sensitivity: 0.45}, {dpi: 800, sensitivity: 0.45, state: "saved"}],
        ["dpi too low", {dpi: 50, sensitivity: 0.45}, {dpi: null, sensitivity: 0.45, state: "saved"}],
        ["both out of range", {dpi: 50, sensitivity: 20}, empty("invalid")],
        ["the low bounds", {dpi: 100, sensitivity: 0.001}, {dpi: 100, sensitivity: 0.001, state: "saved"}],
        ["the high bounds", {dpi: 3200, sensitivity: 10}, {dpi: 3200, sensitivity: 10, state: "saved"}],
        ["dpi as text", {dpi: "800", sensitivity: 99}, empty("invalid")],
    ];
    for (const [name, stored, expected] of cases) {
        assert.deepEqual(query(page, JSON.stringify(stored)), expected, name);
    }
});

test("what is not a stored object is missing or invalid", () => {
    const page = `https://${PRIMARY_HOST}/training/sensitivity/`;
    assert.deepEqual(query(page), empty("missing"));
    assert.deepEqual(query(page, "{not json"), empty("invalid"));
    assert.deepEqual(query(page, "[800, 0.45]"), empty("invalid"));
    assert.deepEqual(query(page, "null"), empty("invalid"));
    // Not parsed at all beyond 16,384 bytes, although it would be a valid object.
    const padded = `{"dpi":800,"pad":"${"x".repeat(16385 - 20)}"}`;
    assert.equal(padded.length, 16385);
    assert.deepEqual(query(page, padded), empty("invalid"));
    // An inherited value does not count.
    assert.deepEqual(query(page, '{"__proto__":{"dpi":800}}'), empty("invalid"));
});

test("only training pages of the official hosts are read", () => {
    const stored = JSON.stringify({dpi: 800, sensitivity: 0.45});
    assert.equal(query(`https://${LEGACY_HOST}/preaim`, stored).state, "saved");
    assert.equal(query(`https://${PRIMARY_HOST}/training`, stored).state, "saved");
    for (const url of [`https://${PRIMARY_HOST}/maps`, `https://${PRIMARY_HOST}/trainingx`,
        `https://user@${PRIMARY_HOST}/aim-duel`, `https://${PRIMARY_HOST}:8443/aim-duel`,
        `https://example.com/aim-duel`]) {
        assert.deepEqual(query(url, stored), empty("blocked"), url);
    }
});
