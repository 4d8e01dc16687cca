// The media scripts of the workspace views, run in jsdom pages. jsdom plays no media, so each media
// element gets a stand-in play and pause that keep its paused state, record their calls and, like a
// browser, fire "play" when asked to play. Run by CTest with KAVRION_MEDIA_SCRIPT_DUMP (the program
// that prints both scripts).
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import {test} from "node:test";
import {JSDOM} from "jsdom";

const scripts = JSON.parse(execFileSync(process.env.KAVRION_MEDIA_SCRIPT_DUMP, {encoding: "utf8"}));

function page() {
    const dom = new JSDOM("<!doctype html><html><body></body></html>", {
        url: "https://site.example/maps",
        runScripts: "outside-only",
    });
    const window = dom.window;
    return {window, pause: () => window.eval(scripts.pause), resume: () => window.eval(scripts.resume)};
}

// A media element in document; playing unless told otherwise. refusePlay: its play's promise rejects.
function media(document, {tag = "video", playing = true, ended = false, refusePlay = false} = {}) {
    const element = document.createElement(tag);
    let paused = !playing;
    element.calls = [];
    Object.defineProperty(element, "paused", {get: () => paused});
    Object.defineProperty(element, "ended", {get: () => ended});
    element.play = () => {
        element.calls.push("play");
        paused = false;
        element.dispatchEvent(new document.defaultView.Event("play"));
        return refusePlay ? Promise.reject(new Error("NotAllowedError")) : Promise.resolve();
    };
    element.pause = () => {
        element.calls.push("pause");
        paused = true;
    };
    document.body.append(element);
    return element;
}

// A chain of frames, one inside the other: their documents from the outermost down.
function nestFrames(document, depth) {
    const documents = [];
    for (let level = 0; level < depth; ++level) {
        const frame = document.createElement("iframe");
        document.body.append(frame);
        document = frame.contentWindow.document;
        if (!document.body)
            document.documentElement.append(document.createElement("body"));
        documents.push(document);
    }
    return documents;
}

test("pauses what plays, leaves paused and ended media alone, and plays it again on resume", () => {
    const {window, pause, resume} = page();
    const video = media(window.document);
    const audio = media(window.document, {tag: "audio"});
    const stopped = media(window.document, {playing: false});
    const finished = media(window.document, {ended: true});
    pause();
    assert.equal(window.__kavrionDesktopMedia.hidden, true);
    assert.deepEqual([video.calls, audio.calls, stopped.calls, finished.calls], [["pause"], ["pause"], [], []]);
    resume();
    assert.equal(window.__kavrionDesktopMedia.hidden, false);
    assert.equal(window.__kavrionDesktopMedia.playing.size, 0);
    assert.deepEqual([video.calls, audio.calls, stopped.calls, finished.calls],
        [["pause", "play"], ["pause", "play"], [], []]);
});

test("media the page starts while hidden is stopped at once and restarted on resume", () => {
    const {window, pause, resume} = page();
    const late = media(window.document, {playing: false});
    pause();
    late.play();
    assert.equal(late.paused, true);
    resume();
    assert.equal(late.paused, false);
    late.play(); // no longer hidden: the listener lets it play
    assert.deepEqual(late.calls, ["play", "pause", "play", "play"]);
});

test("a second pause neither rescans nor forgets, but releases a pointer lock taken meanwhile", () => {
    const {window, pause, resume} = page();
    let exits = 0;
    let locked = null;
    Object.defineProperty(window.document, "pointerLockElement", {get: () => locked});
    window.document.exitPointerLock = () => {
        ++exits;
        locked = null;
    };
    const first = media(window.document);
    pause();
    const unnoticed = media(window.document); // playing, but it never fired "play"
    locked = window.document.body;
    pause();
    assert.equal(exits, 1);
    assert.deepEqual(unnoticed.calls, []);
    first.play(); // one listener, however many pauses
    assert.deepEqual(first.calls, ["pause", "play", "pause"]);
    resume();
    assert.deepEqual(first.calls, ["pause", "play", "pause", "play"]);
    assert.deepEqual(unnoticed.calls, []);
});

test("an element removed while paused is not restarted, and a refused play is swallowed", async () => {
    const {window, pause, resume} = page();
    const removed = media(window.document);
    const refused = media(window.document, {refusePlay: true});
    const kept = media(window.document);
    pause();
    removed.remove();
    resume();
    await new Promise((settled) => setTimeout(settled, 0)); // a rejection nobody caught would surface here
    assert.deepEqual([removed.calls, refused.calls, kept.calls], [["pause"], ["pause", "play"], ["pause", "play"]]);
    assert.equal(window.__kavrionDesktopMedia.playing.size, 0);
});

test("a resume without a pause changes nothing", () => {
    const {window, resume} = page();
    const video = media(window.document);
    resume();
    assert.equal(window.__kavrionDesktopMedia, undefined);
    assert.deepEqual(video.calls, []);
});

test("frames down to four levels are paused; deeper ones and cross-origin ones keep playing", () => {
    const {window, pause, resume} = page();
    const documents = nestFrames(window.document, 5);
    const inFrames = documents.map((document) => media(document));
    const foreign = window.document.createElement("iframe");
    window.document.body.append(foreign);
    Object.defineProperty(foreign, "contentWindow", {
        get: () => ({
            get document() {
                throw new window.DOMException("Blocked a frame from accessing a cross-origin frame.", "SecurityError");
            },
        }),
    });
    const [sibling] = nestFrames(window.document, 1);
    const afterForeign = media(sibling);
    pause();
    assert.deepEqual(inFrames.map((element) => element.paused), [true, true, true, true, false]);
    assert.equal(afterForeign.paused, true);
    resume();
    assert.deepEqual(inFrames.map((element) => element.calls.length), [2, 2, 2, 2, 0]);
});
