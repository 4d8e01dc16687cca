import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {test} from "node:test";

import {LEGACY_HOST, LEGACY_WWW_HOST, PRIMARY_HOST} from "../../src-ui/deployment.js";
import {
    authenticationPath,
    officialPath,
    recentWorkspacePath,
    resolveWorkspace,
    workspaces,
} from "../../src-ui/workspace/workspace-routes.js";

// The case table is shared with the native link checks: a case marked pageOnly says why the native
// side answers differently; "native" holds the native side's failure text. Hosts are written by role;
// long texts as a repeated character.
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

test("authenticationPath names sign-in pages and where to return", () => {
    const cases = [
        ["/login", {path: "/login", returnTo: undefined}],
        ["/login/?returnTo=%2Fmaps%2Fascent%3Fa%3D1", {path: "/login/?returnTo=%2Fmaps%2Fascent%3Fa%3D1", returnTo: "/maps/ascent?a=1"}],
        [`https://${LEGACY_HOST}/auth/complete?returnTo=/tactics%23board%3Dx`, {path: "/auth/complete?returnTo=/tactics%23board%3Dx", returnTo: "/tactics#board=x"}],
        ["/register?returnTo=/", {path: "/register?returnTo=/", returnTo: undefined}],
        ["/forgot-password?returnTo=https://evil.example/maps", {path: "/forgot-password?returnTo=https://evil.example/maps", returnTo: undefined}],
        ["/login/next", null],
        ["/Login", null],
        ["/", null],
        ["/maps", null],
        [`https://${LEGACY_WWW_HOST}/login`, null],
        ["/login?returnTo=/maps&returnTo=/tactics", null],
        [undefined, null],
    ];
    for (const [value, expected] of cases) {
        assert.deepEqual(authenticationPath(value), expected, String(value));
    }
});

test("recentWorkspacePath leaves out links that carry a whole board", () => {
    const cases = [
        ["/maps/ascent?agent=sage#a", "/maps/ascent?agent=sage#a"],
        [`https://${PRIMARY_HOST}/tactics`, "/tactics"],
        ["/tactics#board=abc.def", null],
        ["/tactics/doc/5#board=", null],
        ["/maps#board=abc", null],
        ["/tactics#boards=1", "/tactics#boards=1"],
        ["/login", null],
        [42, null],
    ];
    for (const [value, expected] of cases) {
        assert.equal(recentWorkspacePath(value), expected, String(value));
    }
});
