import "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {tools} from "../../src-ui/frame/catalog.js";
import {t} from "../../src-ui/i18n/i18n.js";
import "../../src-ui/i18n/i18n-shell-messages.js";
import "../../src-ui/i18n/i18n-workbench-messages.js";
import "../../src-ui/i18n/i18n-catalog-messages.js";
import {icon} from "../../src-ui/common/icons.js";

// Traditional Chinese may rightly write a text as Simplified Chinese does; these never do.
const OTHER_SCRIPTS = ["en", "ja", "ko"];

test("the directory lists 34 tools in five groups, ids unique", () => {
    assert.equal(tools.length, 34);
    assert.equal(new Set(tools.map((tool) => tool.id)).size, 34);
    const groups = new Map();
    for (const tool of tools) {
        groups.set(tool.group, (groups.get(tool.group) ?? 0) + 1);
    }
    assert.deepEqual(
        [...groups], [["核心工具", 9], ["训练", 6], ["社区与赛事", 7], ["个人与实用工具", 6], ["关于Kavrion", 6]]);
    assert.ok(Object.isFrozen(tools) && tools.every((tool) => Object.isFrozen(tool)));
});

test("paths stand as the site serves them, query and trailing slash included", () => {
    const paths = Object.fromEntries(tools.map((tool) => [tool.id, tool.path]));
    assert.deepEqual(
        [paths.records, paths.submit, paths.login, paths.transfer, paths["preaim-map"], paths.champions],
        [
            "/aim-demo?view=records", "/submit?from=desktop", "/login?returnTo=%2Fprofile", "/transfer/",
            "/training/ascent", "/events/champions-shanghai-2026"
        ],
    );
    assert.ok(tools.every((tool) => tool.path.startsWith("/")));
});

test("every name, description and group is translated, and every icon is drawn", () => {
    const fallback = icon("no-such-icon");
    for (const tool of tools) {
        for (const text of [tool.name, tool.description, tool.group]) {
            for (const locale of OTHER_SCRIPTS) {
                assert.notEqual(t(text, undefined, locale), text, `${tool.id}: ${text} ${locale}`);
            }
        }
        assert.ok(tool.icon === "grid" || icon(tool.icon) !== fallback, `${tool.id}: ${tool.icon}`);
    }
});
