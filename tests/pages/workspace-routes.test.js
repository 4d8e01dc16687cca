import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {test} from "node:test";

import {LEGACY_HOST, LEGACY_WWW_HOST, PRIMARY_HOST} from "../../src-ui/deployment.js";
import {officialPath, resolveWorkspace, workspaces} from "../../src-ui/workspace-routes.js";

// The case table is shared with the native link checks: a case marked pageOnly says why the native
// side answers differently. Hosts are written by role; long texts as a repeated character.
const cases = JSON.parse(readFileSync(new URL("./workspace-routes-cases.json", import.meta.url), "utf8"));
const HOSTS = {
    "{primary}": PRIMARY_HOST,
    "{legacy}": LEGACY_HOST,
    "{legacyWww}": LEGACY_WWW_HOST
};

function expand(value) {
    if (typeof value === "string") {
        return value.replace(/\{primary\}|\{legacy\}|\{legacyWww\}/g, (role) => HOSTS[role]);
    }
    if (value && typeof value === "object") {
        return (value.prefix ?? "") + value.repeat.repeat(value.times) + (value.suffix ?? "");
    }
    return value;
}

test("officialPath answers the site-relative form of official links", () => {
    for (const c of cases) {
        assert.equal(officialPath(expand(c.link)), expand(c.officialPath), c.name);
    }
});

test("resolveWorkspace finds the workspace of a link and carries its official path", () => {
    for (const c of cases) {
        const resolved = resolveWorkspace(expand(c.link));
        if (c.workspace === null) {
            assert.equal(resolved, null, c.name);
            continue;
        }
        const record = workspaces.find((workspace) => workspace.id === c.workspace);
        assert.deepEqual(resolved, {...record, path: expand(c.officialPath) }, c.name);
    }
});

test("the workspace table is fixed and resolving hands out copies", () => {
    assert.deepEqual(
        workspaces.map((w) => [w.id, w.panel, w.title, w.path, w.icon]),
        [
            ["full-maps", "maps", "点位库", "/maps", "map"],
            ["full-tactics", "tactics", "战术板", "/tactics", "layers"],
            ["full-training", "training", "训练场", "/aim-duel", "focus"],
            ["full-community", "community", "玩家社区", "/community", "users"],
            ["full-favorites", "favorites", "我的收藏", "/favorites", "bookmark"],
            ["full-tools", "tools", "实用工具", "/crosshairs", "grid"],
        ],
    );
    assert.ok(Object.isFrozen(workspaces) && workspaces.every(Object.isFrozen));
    const resolved = resolveWorkspace("/maps/ascent?agent=sage");
    resolved.title = "changed";
    assert.equal(workspaces[0].title, "点位库");
    assert.equal(workspaces[0].path, "/maps");
});

test("every default workspace path resolves to its own workspace", () => {
    for (const workspace of workspaces) {
        assert.deepEqual(resolveWorkspace(workspace.path), workspace, workspace.id);
    }
});
