// Putting the built pages in place beside builds and readers of the same folder.
import assert from "node:assert/strict";
import {spawnSync} from "node:child_process";
import crypto from "node:crypto";
import fs, {existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, rmSync, statSync, symlinkSync,
        utimesSync, writeFileSync} from "node:fs";
import {syncBuiltinESMExports} from "node:module";
import os from "node:os";
import path from "node:path";
import {afterEach, beforeEach, test} from "node:test";
import {installPages} from "../scripts/install-pages.js";

let root;
let staging;
let installed;

function write(folder, name, text) {
    mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    writeFileSync(path.join(folder, name), text);
}

const read = (name) => readFileSync(path.join(installed, name), "utf8");
const present = (name) => existsSync(path.join(installed, name));

// Runs `run` with a function of a built-in module replaced, as the script's own imports see it.
function withReplaced(module, name, replacement, run) {
    const original = module[name];
    module[name] = replacement;
    syncBuiltinESMExports();
    try {
        run();
    } finally {
        module[name] = original;
        syncBuiltinESMExports();
    }
}

beforeEach(() => {
    root = mkdtempSync(path.join(os.tmpdir(), "install-pages-"));
    staging = path.join(root, "staging");
    installed = path.join(root, "installed");
});

afterEach(() => rmSync(root, { recursive: true, force: true }));

test("a first install makes the folder and copies every built file", () => {
    write(staging, "index.html", "<p>page</p>");
    write(staging, "assets/mini.js", "run()");

    installPages(staging, installed);

    assert.equal(read("index.html"), "<p>page</p>");
    assert.equal(read("assets/mini.js"), "run()");
});

test("changed files are replaced, unchanged ones keep their time, files no longer built go", () => {
    write(staging, "index.html", "<p>same</p>");
    write(staging, "assets/mini.js", "new()");
    write(installed, "index.html", "<p>same</p>");
    write(installed, "assets/mini.js", "old()");
    write(installed, "assets/gone.css", "p {}");
    const earlier = new Date("2026-01-02T03:04:05Z");
    utimesSync(path.join(installed, "index.html"), earlier, earlier);

    installPages(staging, installed);

    assert.equal(read("assets/mini.js"), "new()");
    assert.equal(statSync(path.join(installed, "index.html")).mtime.getTime(), earlier.getTime());
    assert.equal(present("assets/gone.css"), false);
});

test("links are neither followed nor removed, and only a running writer's temporary stays", () => {
    write(staging, "index.html", "<p>page</p>");
    const outside = path.join(root, "outside");
    write(outside, "keep.txt", "the user's");
    mkdirSync(installed, { recursive: true });
    symlinkSync(path.join(outside, "keep.txt"), path.join(installed, "linked.txt"));
    symlinkSync(outside, path.join(installed, "linked-folder"));
    const ended = spawnSync(process.execPath, ["-e", ""]).pid;
    write(installed, `.index.html.${ended}.0123456789abcdef.tmp`, "left by a crash");
    const running = process.ppid;
    write(installed, `.index.html.${running}.0123456789abcdef.tmp`, "being written");

    installPages(staging, installed);

    assert.equal(readlinkSync(path.join(installed, "linked.txt")), path.join(outside, "keep.txt"));
    assert.equal(readFileSync(path.join(outside, "keep.txt"), "utf8"), "the user's");
    assert.equal(present("linked-folder/keep.txt"), true);
    assert.equal(present(`.index.html.${ended}.0123456789abcdef.tmp`), false);
    assert.equal(read(`.index.html.${running}.0123456789abcdef.tmp`), "being written");
});

test("a link where a page goes is replaced by the page, its target untouched", () => {
    write(staging, "index.html", "<p>page</p>");
    const outside = path.join(root, "outside.html");
    writeFileSync(outside, "the user's");
    mkdirSync(installed, { recursive: true });
    symlinkSync(outside, path.join(installed, "index.html"));

    installPages(staging, installed);

    assert.equal(read("index.html"), "<p>page</p>");
    assert.equal(readFileSync(outside, "utf8"), "the user's");
});

test("a file at the name of an earlier temporary is no obstacle", () => {
    write(staging, "index.html", "<p>page</p>");
    write(installed, `.index.html.${process.pid}.tmp`, "someone's");

    installPages(staging, installed);

    assert.equal(read("index.html"), "<p>page</p>");
});

test("a file already at the temporary's name is another's: kept, and the install fails", () => {
    write(staging, "index.html", "<p>page</p>");
    const random = Buffer.from("0123456789abcdef", "hex");
    write(installed, `.index.html.${process.pid}.${random.toString("hex")}.tmp`, "someone's");

    withReplaced(crypto, "randomBytes", () => random,
                 () => assert.throws(() => installPages(staging, installed), { code: "EEXIST" }));

    assert.equal(read(`.index.html.${process.pid}.${random.toString("hex")}.tmp`), "someone's");
    assert.equal(present("index.html"), false);
});

test("a link at a folder on a page's path is refused, and nothing is written through it", () => {
    write(staging, "assets/mini.js", "run()");
    const outside = path.join(root, "outside");
    mkdirSync(outside);
    mkdirSync(installed);
    symlinkSync(outside, path.join(installed, "assets"));

    assert.throws(() => installPages(staging, installed), /assets is not a folder/);

    assert.deepEqual(readdirSync(outside), []);
});

test("a write that takes only part of the bytes is carried on until all are written", () => {
    const page = "<p>a page longer than one short write</p>";
    write(staging, "index.html", page);
    const writeSync = fs.writeSync;

    // At most five bytes a call: a write may take fewer bytes than it was given.
    withReplaced(fs, "writeSync",
                 (fd, buffer, offset = 0, length = buffer.length - offset, position = null) =>
                     writeSync(fd, buffer, offset, Math.min(length, 5), position),
                 () => installPages(staging, installed));

    assert.equal(read("index.html"), page);
});
