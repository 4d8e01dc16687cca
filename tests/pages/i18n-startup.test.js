import {blockStorage, dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {LANGUAGE_KEY} from "../../src-ui/i18n/i18n.js";

// Each case loads a fresh copy of the module, so these run apart from the tests that send events:
// every copy listens to the same window.
const window = dom.window;

let freshModules = 0;
async function startWith(stored, { blocked = false } = {}) {
    window.localStorage.clear();
    if (stored !== undefined) {
        window.localStorage.setItem(LANGUAGE_KEY, stored);
    }
    const unblock = blocked ? blockStorage() : () => {};
    try {
        freshModules += 1;
        return await import(`../../src-ui/i18n/i18n.js?start=${freshModules}`);
    } finally {
        unblock();
    }
}

test("start-up reads the saved language, bare or in JSON quotes", async () => {
    const cases = [
        { name: "bare English", stored: "en", expected: "en" },
        { name: "Japanese in JSON quotes", stored: '"ja"', expected: "ja" },
        { name: "bare Korean", stored: "ko", expected: "ko" },
        { name: "upper-case id", stored: "EN", expected: "zh-CN" },
        { name: "region suffix", stored: "en-US", expected: "zh-CN" },
        { name: "other id", stored: "fr", expected: "zh-CN" },
        { name: "other id in JSON quotes", stored: '"fr"', expected: "zh-CN" },
        { name: "empty value", stored: "", expected: "zh-CN" },
        { name: "JSON that is no text", stored: '["en"]', expected: "zh-CN" },
        { name: "damaged JSON", stored: '"en', expected: "zh-CN" },
        { name: "nothing saved", stored: undefined, expected: "zh-CN" },
    ];
    for (const c of cases) {
        const module = await startWith(c.stored);
        assert.equal(module.getLocale(), c.expected, c.name);
        assert.equal(window.document.documentElement.getAttribute("lang"), c.expected, c.name);
    }
    const blocked = await startWith("en", { blocked: true });
    assert.equal(blocked.getLocale(), "zh-CN", "unreadable storage");
});
