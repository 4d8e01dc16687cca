// The training exit script of the training view, run in jsdom pages of the official site: the copy
// the build packs, with the configured hosts written in. jsdom cannot make a trusted key press, so
// the keys that act are checked by the gui test; here, where the script listens and what it ignores.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import path from "node:path";
import {test} from "node:test";
import {JSDOM} from "jsdom";

import {LEGACY_WWW_HOST, PRIMARY_HOST} from "../../src-ui/deployment.js";

const generated = process.env.KAVRION_GENERATED_UI || path.resolve("build/test/generated/src-ui");
const script = readFileSync(path.join(generated, "workspace/training-presentation.js"), "utf8");

// Records the targets in window's realm that get a capture-phase keydown listener.
function spy(window, listening) {
    const add = window.EventTarget.prototype.addEventListener;
    window.EventTarget.prototype.addEventListener = function (type, listener, options) {
        if (type === "keydown" && options === true) {
            listening.push(this);
        }
        return add.call(this, type, listener, options);
    };
}

// A page at url with the script run as the training view runs it. It records the documents that
// got a capture-phase keydown listener and every message posted on the channel.
function load(url, {workspace = "full-training"} = {}) {
    const dom = new JSDOM("<!doctype html><html><body></body></html>", {url, runScripts: "outside-only"});
    const window = dom.window;
    const listening = [];
    const posted = [];
    spy(window, listening);
    window.webkit = {messageHandlers: {kavrionTrainingPresentation: {postMessage: (text) => posted.push(text)}}};
    window.eval(`Object.defineProperty(window,'__KAVRION_WORKSPACE_ID__',{value:${JSON.stringify(workspace)}});`);
    window.eval(script);
    return {window, listening, posted};
}

// Frames nested depth levels below doc, each in the one above, their listeners recorded too.
function nest(doc, depth, listening) {
    const documents = [];
    let parent = doc;
    for (let level = 1; level <= depth; level++) {
        const frame = parent.createElement("iframe");
        parent.body.appendChild(frame);
        spy(frame.contentWindow, listening);
        parent = frame.contentDocument;
        parent.body || parent.documentElement.appendChild(parent.createElement("body"));
        documents.push(parent);
    }
    return documents;
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

test("listens in the training page and its frames down to four levels", async () => {
    const page = load(`https://${PRIMARY_HOST}/aim-duel`);
    assert.deepEqual(page.listening, [page.window.document]);
    const frames = nest(page.window.document, 5, page.listening);
    await settle();
    for (const [level, doc] of frames.entries()) {
        assert.equal(page.listening.includes(doc), level < 4, `level ${level + 1}`);
    }
    // Once each, however often the page changes.
    page.window.document.body.appendChild(page.window.document.createElement("div"));
    await settle();
    assert.equal(page.listening.length, 5);
});

test("untrusted and held keys post nothing, on any path", () => {
    for (const address of [`https://${PRIMARY_HOST}/training/x`, `https://${PRIMARY_HOST}/maps`]) {
        const page = load(address);
        const {KeyboardEvent} = page.window;
        for (const init of [{key: "Escape"}, {key: "F11"}, {key: "F11", repeat: true}, {key: "a"}]) {
            const event = new KeyboardEvent("keydown", {...init, bubbles: true, cancelable: true});
            page.window.document.body.dispatchEvent(event);
            assert.equal(event.defaultPrevented, false, `${address} ${init.key}`);
        }
        assert.deepEqual(page.posted, []);
    }
});

test("does nothing outside the training view's own pages", () => {
    const cases = [
        ["another workspace", `https://${PRIMARY_HOST}/aim-duel`, "full-maps"],
        ["the www host", `https://${LEGACY_WWW_HOST}/aim-duel`, "full-training"],
        ["another port", `https://${PRIMARY_HOST}:8443/aim-duel`, "full-training"],
        ["a user name", `https://user@${PRIMARY_HOST}/aim-duel`, "full-training"],
        ["plain http", `http://${PRIMARY_HOST}/aim-duel`, "full-training"],
    ];
    for (const [name, url, workspace] of cases) {
        assert.deepEqual(load(url, {workspace}).listening, [], name);
    }
});
