import {blockStorage, dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {afterEach, test} from "node:test";

import {
    getLocale,
    html,
    isLocale,
    LANGUAGE_KEY,
    LANGUAGES,
    onLocaleChange,
    registerMessages,
    setLocale,
    t,
} from "../../src-ui/i18n/i18n.js";
import {escapeHtml} from "../../src-ui/common/ui.js";

const window = dom.window;
const HOSTILE = "<img src=x onerror=alert(1)>";
const LONG_KEY = "请先保存当前战术板中的修改 确认后将在这个工作区打开所选内容";

registerMessages({
    "{count} 个结果": ["{count} results", "{count} 個結果", "{count} 件の結果", "결과 {count}개"],
    "请先保存当前战术板中的修改": ["Save your board changes first", "請先儲存", "先に保存", "먼저 저장"],
    "确认后将在这个工作区打开所选内容": ["Opens here once confirmed", "確認後開啟", "確認後に開く", "확인 후 열기"],
    [LONG_KEY]: ["Save your board changes first. The selected content will open here.", "繁", "日", "한"],
    "关闭": ["Close", "關閉", "閉じる", "닫기"],
    "搜索": ["Search", "搜尋", "検索", "검색"],
    "标记": [`Tom & "Jerry" <b>'s</b>`, "標記", "マーク", "표시"],
    "{0} 项": ["{0} items", "{0} 項", "{0} 件", "{0}개"],
});

function collectLocaleEvents() {
    const seen = [];
    const listener = (event) => seen.push(event.detail.locale);
    window.addEventListener("kavrion-languagechange", listener);
    return { seen, stop: () => window.removeEventListener("kavrion-languagechange", listener) };
}

function storageEvent(key, newValue, storageArea = window.localStorage) {
    window.dispatchEvent(new window.StorageEvent("storage", { key, newValue, storageArea }));
}

afterEach(() => {
    setLocale("zh-CN", { persist: false });
    window.localStorage.clear();
});

test("the five locales, their order and the storage key", () => {
    assert.equal(LANGUAGE_KEY, "kavrion.language.v1");
    assert.deepEqual(
        LANGUAGES.map((l) => [l.id, l.label]),
        [["zh-CN", "简体中文"], ["zh-TW", "繁體中文"], ["en", "English"], ["ja", "日本語"], ["ko", "한국어"]],
    );
    assert.ok(Object.isFrozen(LANGUAGES) && LANGUAGES.every(Object.isFrozen));
    for (const value of ["EN", "en-US", "zh", "fr", "", null, undefined, ["en"]]) {
        assert.equal(isLocale(value), false, String(value));
    }
});

test("setLocale changes the language, stores the bare id and tells the listeners", () => {
    const events = collectLocaleEvents();
    const heard = [];
    const remove = onLocaleChange((locale) => heard.push(locale));
    try {
        assert.equal(setLocale("en"), true);
        assert.equal(getLocale(), "en");
        assert.equal(window.localStorage.getItem(LANGUAGE_KEY), "en");
        assert.equal(window.document.documentElement.getAttribute("lang"), "en");
        remove();
        assert.equal(setLocale("ja"), true);
    } finally {
        events.stop();
    }
    assert.deepEqual(events.seen, ["en", "ja"]);
    assert.deepEqual(heard, ["en"]);
});

test("setLocale with the current language writes and sets lang but dispatches no event", () => {
    setLocale("ko", { persist: false });
    window.localStorage.clear();
    window.document.documentElement.setAttribute("lang", "x");
    const events = collectLocaleEvents();
    try {
        assert.equal(setLocale("ko"), true);
    } finally {
        events.stop();
    }
    assert.deepEqual(events.seen, []);
    assert.equal(window.localStorage.getItem(LANGUAGE_KEY), "ko");
    assert.equal(window.document.documentElement.getAttribute("lang"), "ko");
});

test("setLocale refuses an unknown id and changes nothing", () => {
    setLocale("en");
    const events = collectLocaleEvents();
    try {
        for (const value of ["fr", "EN", "", null, undefined]) {
            assert.equal(setLocale(value), false, String(value));
        }
    } finally {
        events.stop();
    }
    assert.equal(getLocale(), "en");
    assert.equal(window.localStorage.getItem(LANGUAGE_KEY), "en");
    assert.deepEqual(events.seen, []);
});

test("setLocale without persisting leaves storage alone", () => {
    window.localStorage.setItem(LANGUAGE_KEY, "en");
    assert.equal(setLocale("ja", { persist: false }), true);
    assert.equal(getLocale(), "ja");
    assert.equal(window.localStorage.getItem(LANGUAGE_KEY), "en");
});

test("a failed write answers false but the language still changes", () => {
    const events = collectLocaleEvents();
    const unblock = blockStorage();
    try {
        assert.equal(setLocale("zh-TW"), false);
    } finally {
        unblock();
        events.stop();
    }
    assert.equal(getLocale(), "zh-TW");
    assert.deepEqual(events.seen, ["zh-TW"]);
});

test("a listener gets the current language when the event carries none", () => {
    setLocale("en");
    const heard = [];
    const remove = onLocaleChange((locale) => heard.push(locale));
    window.dispatchEvent(new window.CustomEvent("kavrion-languagechange"));
    window.dispatchEvent(new window.CustomEvent("kavrion-languagechange", { detail: { locale: "ko" } }));
    remove();
    assert.deepEqual(heard, ["en", "ko"]);
});

test(
    "a bare id saved by another document switches the language without writing back; only local storage counts", () => {
        window.localStorage.setItem(LANGUAGE_KEY, "en");
        const events = collectLocaleEvents();
        try {
            storageEvent(LANGUAGE_KEY, "ko");
            assert.equal(getLocale(), "ko");
            assert.equal(window.localStorage.getItem(LANGUAGE_KEY), "en");
            storageEvent(LANGUAGE_KEY, '"ja"');
            storageEvent(LANGUAGE_KEY, "fr");
            storageEvent(LANGUAGE_KEY, null);
            storageEvent("kavrion.other", "en");
            storageEvent(LANGUAGE_KEY, "en", window.sessionStorage);
            storageEvent(LANGUAGE_KEY, "en", null);
            assert.equal(getLocale(), "ko");
        } finally {
            events.stop();
        }
        assert.deepEqual(events.seen, ["ko"]);
    });

test("t translates by exact match and fills placeholders", () => {
    const cases = [
        { name: "translated", args: ["关闭", undefined, "en"], expected: "Close" },
        { name: "current language", args: ["关闭"], expected: "关闭" },
        { name: "no record", args: ["没有的文本", undefined, "en"], expected: "没有的文本" },
        { name: "not an exact match", args: ["关闭 ", undefined, "en"], expected: "关闭 " },
        { name: "unknown language", args: ["关闭", undefined, "fr"], expected: "关闭" },
        { name: "inherited name as language", args: ["关闭", undefined, "toString"], expected: "关闭" },
        { name: "null source", args: [null, undefined, "en"], expected: "" },
        { name: "number source", args: [7, undefined, "en"], expected: "7" },
        {
            name: "placeholder kept without params",
            args: ["{count} 个结果", undefined, "en"],
            expected: "{count} results"
        },
        { name: "placeholder filled", args: ["{count} 个结果", { count: 3 }, "ko"], expected: "결과 3개" },
        {
            name: "filled in the source language",
            args: ["{count} 个结果", { count: 12 }, "zh-CN"],
            expected: "12 个结果"
        },
        { name: "digit name is plain text", args: ["{0} 项", { 0: "x" }, "en"], expected: "{0} items" },
        { name: "only own properties", args: ["{toString} {count}", {}, "en"], expected: "{toString} {count}" },
        { name: "values not scanned again", args: ["{a}{b}", { a: "{b}", b: "!" }], expected: "{b}!" },
        {
            name: "names with digits and underscores",
            args: ["{v0}-{field_name}", { v0: 1, field_name: 2 }],
            expected: "1-2"
        },
        { name: "never escapes the translation", args: ["标记", undefined, "en"], expected: `Tom & "Jerry" <b>'s</b>` },
        { name: "never escapes a value", args: ["{name}", { name: HOSTILE }, "en"], expected: HOSTILE },
    ];
    for (const c of cases) {
        assert.equal(t(...c.args), c.expected, c.name);
    }
});

test("t defaults to the language current at the call", () => {
    setLocale("ja", { persist: false });
    assert.equal(t("搜索"), "検索");
});

test("html leaves templates unchanged in the source language", () => {
    assert.equal(html`<button title="关闭">关闭</button>${"关闭"}`, `<button title="关闭">关闭</button>关闭`);
});

test("html translates literal segments longest key first and escapes the translations", () => {
    setLocale("en", { persist: false });
    assert.equal(
        html`<p>${1}请先保存当前战术板中的修改 确认后将在这个工作区打开所选内容</p>`,
        "<p>1Save your board changes first. The selected content will open here.</p>",
    );
    assert.equal(
        html`<p>请先保存当前战术板中的修改，确认后将在这个工作区打开所选内容</p>`,
        "<p>Save your board changes first，Opens here once confirmed</p>",
    );
    assert.equal(html`<b title="标记">标记</b>`,
        `<b title="Tom &amp; &quot;Jerry&quot; &lt;b&gt;&#39;s&lt;/b&gt;">Tom &amp; &quot;Jerry&quot; &lt;b&gt;&#39;s&lt;/b&gt;</b>`);
    assert.equal(html`<span>{count} 个结果</span>`, "<span>{count} results</span>");
    assert.equal(html`<span>${3} 个结果</span>`, "<span>3 个结果</span>");
});

test("html inserts values as they are, never translated or escaped", () => {
    setLocale("en", { persist: false });
    assert.equal(html`<i>${"关闭"}</i><i>${null}${undefined}${0}</i>`, "<i>关闭</i><i>0</i>");
    assert.equal(html`<p>${HOSTILE}</p>`, `<p>${HOSTILE}</p>`);
    assert.equal(html`<p>${escapeHtml(HOSTILE)}</p>`, "<p>&lt;img src=x onerror=alert(1)&gt;</p>");
    assert.equal(html`<div>${html`<b>搜索</b>`}</div>`, "<div><b>Search</b></div>");
});

test("a count chooses its form in the languages that have forms, in text and in markup", () => {
    registerMessages({
        "{count} 个点位": [
            { one: "{count} lineup", other: "{count} lineups" }, "{count} 個點位", "{count} 件の定点",
            "라인업 {count}개"
        ],
    });
    const cases = [
        { language: "en", count: 1, text: "1 lineup" },
        { language: "en", count: 0, text: "0 lineups" },
        { language: "en", count: 2, text: "2 lineups" },
        { language: "en", count: 1.5, text: "1.5 lineups" },
        { language: "en", count: "1", text: "1 lineups" },
        { language: "ja", count: 1, text: "1 件の定点" },
        { language: "zh-CN", count: 1, text: "1 个点位" },
    ];
    for (const c of cases) {
        assert.equal(t("{count} 个点位", { count: c.count }, c.language), c.text, `${c.language} ${c.count}`);
    }
    assert.equal(t("{count} 个点位", undefined, "en"), "{count} lineups", "without a count, the general form");
    setLocale("en", { persist: false });
    assert.equal(html`<p>{count} 个点位</p>`, "<p>{count} lineups</p>");
});

test("registerMessages refuses malformed entries and keeps those before them", () => {
    const cases = [
        { name: "three translations", entries: { 甲一: ["a", "b", "c"] } },
        { name: "five translations", entries: { 甲二: ["a", "b", "c", "d", "e"] } },
        { name: "empty translation", entries: { 甲三: ["a", "", "c", "d"] } },
        { name: "whitespace translation", entries: { 甲四: ["a", "b", " \n\t", "d"] } },
        { name: "number translation", entries: { 甲五: ["a", "b", "c", 4] } },
        { name: "not an array", entries: { 甲六: "a" } },
        { name: "empty key", entries: { "": ["a", "b", "c", "d"] } },
        { name: "no object", entries: null },
        { name: "forms without the general one", entries: { 甲七: [{ one: "a" }, "b", "c", "d"] } },
        { name: "a form no language has", entries: { 甲八: [{ single: "a", other: "as" }, "b", "c", "d"] } },
        { name: "a blank form", entries: { 甲九: [{ one: " ", other: "as" }, "b", "c", "d"] } },
        { name: "forms in a list", entries: { 甲十: [["a", "as"], "b", "c", "d"] } },
    ];
    for (const c of cases) {
        assert.throws(
            () => registerMessages(c.entries), { name: "TypeError", message: "Invalid translation entry" }, c.name);
    }
    assert.throws(
        () => registerMessages({ 乙一: ["A", "B", "C", "D"], 乙二: ["A"], 乙三: ["A", "B", "C", "D"] }), TypeError);
    assert.equal(t("乙一", undefined, "ko"), "D");
    assert.equal(t("乙三", undefined, "ko"), "乙三");
});

test("a later registration of a key replaces the earlier one", () => {
    registerMessages({ 丙一: ["first", "first", "first", "first"] });
    registerMessages({ 丙一: ["second", "第二", "二番目", "두 번째"] });
    assert.equal(t("丙一", undefined, "ja"), "二番目");
});

test("the template pattern includes keys registered before a failing entry", () => {
    setLocale("en", { persist: false });
    assert.equal(html`<p>丁一</p>`, "<p>丁一</p>");
    assert.throws(() => registerMessages({ 丁一: ["Fourth", "丁", "丁", "丁"], 丁二: [] }), TypeError);
    assert.equal(html`<p>丁一</p>`, "<p>Fourth</p>");
});
