import {blockStorage, dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {beforeEach, test} from "node:test";

import {brand as iconsBrand, icon as iconsIcon} from "../../src-ui/common/icons.js";
import {brand, escapeHtml, icon, readLocal, writeLocal} from "../../src-ui/common/ui.js";

const KEY = "kavrion.test.value";
const HOSTILE = `<img src=x onerror="alert('x')">&`;

beforeEach(() => dom.window.localStorage.clear());

test("escapeHtml replaces the five markup characters and nothing else", () => {
    const cases = [
        { name: "null", input: null, expected: "" },
        { name: "absent", input: undefined, expected: "" },
        { name: "zero", input: 0, expected: "0" },
        { name: "false", input: false, expected: "false" },
        { name: "plain text", input: "点位 & 战术", expected: "点位 &amp; 战术" },
        {
            name: "hostile markup",
            input: HOSTILE,
            expected: "&lt;img src=x onerror=&quot;alert(&#39;x&#39;)&quot;&gt;&amp;"
        },
        { name: "already escaped", input: "&amp;", expected: "&amp;amp;" },
        { name: "object", input: { toString: () => "<b>" }, expected: "&lt;b&gt;" },
    ];
    for (const c of cases) {
        assert.equal(escapeHtml(c.input), c.expected, c.name);
    }
});

test("an escaped value stays one attribute value inside either quote mark", () => {
    const value = `a"b'c<d>&`;
    for (const quote of [`"`, `'`]) {
        const host = dom.window.document.createElement("div");
        host.innerHTML = `<span title=${quote}${escapeHtml(value)}${quote} data-next="1"></span>`;
        const span = host.firstElementChild;
        assert.equal(span.getAttribute("title"), value);
        assert.equal(span.getAttribute("data-next"), "1");
        assert.equal(span.attributes.length, 2);
    }
    const host = dom.window.document.createElement("div");
    host.innerHTML = `<p>${escapeHtml(HOSTILE)}</p>`;
    assert.equal(host.querySelector("img"), null);
    assert.equal(host.textContent, HOSTILE);
});

test("readLocal answers the stored JSON value or the fallback", () => {
    const storage = dom.window.localStorage;
    const cases = [
        { name: "missing entry", stored: undefined, expected: "fallback" },
        { name: "stored null", stored: "null", expected: "fallback" },
        { name: "stored false", stored: "false", expected: false },
        { name: "stored zero", stored: "0", expected: 0 },
        { name: "stored empty text", stored: '""', expected: "" },
        { name: "stored object", stored: '{"a":[1,2]}', expected: { a: [1, 2] } },
        { name: "damaged entry", stored: "{not json", expected: "fallback" },
        { name: "bare word", stored: "en", expected: "fallback" },
    ];
    for (const c of cases) {
        storage.clear();
        if (c.stored !== undefined) {
            storage.setItem(KEY, c.stored);
        }
        assert.deepEqual(readLocal(KEY, "fallback"), c.expected, c.name);
    }
});

test("writeLocal stores JSON and answers whether it did", () => {
    assert.equal(writeLocal(KEY, { theme: "dark", list: [1] }), true);
    assert.equal(dom.window.localStorage.getItem(KEY), '{"theme":"dark","list":[1]}');
    assert.equal(writeLocal(KEY, false), true);
    assert.equal(readLocal(KEY, true), false);
});

test("writeLocal answers false and keeps the old value for what has no JSON form", () => {
    const cyclic = {};
    cyclic.self = cyclic;
    for (const [name, value] of [
             ["cyclic", cyclic], ["big integer", 1n], ["absent", undefined], ["function", () => 1]]) {
        dom.window.localStorage.setItem(KEY, '"old"');
        assert.equal(writeLocal(KEY, value), false, name);
        assert.equal(dom.window.localStorage.getItem(KEY), '"old"', name);
    }
});

test("writeLocal answers false and keeps the old value when the storage is full", () => {
    dom.window.localStorage.setItem(KEY, '"old"');
    assert.equal(writeLocal(KEY, "x".repeat(6 * 1024 * 1024)), false);
    assert.equal(dom.window.localStorage.getItem(KEY), '"old"');
});

test("the storage helpers never throw when the storage is blocked", () => {
    dom.window.localStorage.setItem(KEY, '"old"');
    const unblock = blockStorage();
    try {
        assert.equal(readLocal(KEY, "fallback"), "fallback");
        assert.equal(writeLocal(KEY, "new"), false);
    } finally {
        unblock();
    }
    assert.equal(dom.window.localStorage.getItem(KEY), '"old"');
});

test("ui re-exports the icons unchanged", () => {
    assert.equal(icon, iconsIcon);
    assert.equal(brand, iconsBrand);
});
