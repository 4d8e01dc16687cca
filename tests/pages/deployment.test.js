// The page modules load from a checkout, without a build: src-ui/deployment.js holds the placeholder
// values, and the build's own deployment.js takes its place in the packed table and in these tests.
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {test} from "node:test";
import {fileURLToPath} from "node:url";

import * as built from "../../src-ui/deployment.js";

const SOURCE = new URL("../../src-ui/", import.meta.url);

// A plain node, without the hooks that lay the build's files over src-ui.
function exportsFromTree(module) {
    const script = `const m = await import(${JSON.stringify(new URL(module, SOURCE).href)});`
        + "process.stdout.write(JSON.stringify(Object.fromEntries(Object.entries(m).filter(([, v]) => typeof v === 'string'))));";
    const output = execFileSync(process.execPath, ["--input-type=module", "-e", script],
        {cwd: fileURLToPath(SOURCE), encoding: "utf8"});
    return JSON.parse(output);
}

test("the routes and content modules load from the tree", () => {
    for (const module of ["workspace/workspace-routes.js", "content/content.js"]) {
        assert.doesNotThrow(() => exportsFromTree(module), module);
    }
});

test("the tree's deployment values are placeholders with the build's names, and the project's version", () => {
    const committed = exportsFromTree("deployment.js");
    assert.deepEqual(Object.keys(committed).sort(), Object.keys(built).sort());
    const {CLIENT_VERSION: version, ...hosts} = committed;
    for (const [name, value] of Object.entries(hosts)) {
        assert.match(value, /^(https:\/\/)?([a-z0-9-]+\.)*kavrion\.example$/, name);
    }
    // The version is the project's own, not a placeholder: the tree's copy must not drift from it.
    assert.equal(version, built.CLIENT_VERSION);
});
