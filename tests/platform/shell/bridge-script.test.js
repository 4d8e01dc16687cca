// The bridge's page script in a fake web view: a message handler that the test answers by hand.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import {test} from "node:test";

const SCRIPT = readFileSync(new URL("../../../src/platform/shell/bridge.js", import.meta.url), "utf8");
const MIB = 1024 * 1024;
const SETTINGS = {
    frameKey: "0123456789abcdef0123456789abcdef",
    maxCallBytes: 32 * MIB,
    oversizedCallText: "the call is larger than the 32 MiB that a page may send",
};

// Runs the page script in a window, as the native side injects it with its settings.
function inject(window, console, settings = SETTINGS) {
    new Function("window", "console", `return (\n${SCRIPT}\n)`)(window, console)(settings);
}

// A window whose message handler keeps every posted message, the frame key taken off, with the
// functions that settle it.
function fakeWindow(settings = SETTINGS) {
    const posted = [];
    const logged = [];
    const window = {
        webkit: {
            messageHandlers: {
                kavrion: {
                    postMessage(text) {
                        assert.ok(text.startsWith(SETTINGS.frameKey), "every message begins with the frame key");
                        const json = text.slice(SETTINGS.frameKey.length);
                        return new Promise((resolve, reject) =>
                            posted.push({ message: JSON.parse(json), length: text.length, resolve, reject }));
                    },
                },
            },
        },
    };
    const console = { error: (error) => logged.push(error) };
    inject(window, console, settings);
    return { window, bridge: window.__KAVRION__, deliver: window.__KAVRION_DELIVER__, posted, logged };
}

async function listening(page, event, handler) {
    const listened = page.bridge.listen(event, handler);
    page.posted.at(-1).resolve("null");
    return listened;
}

test("each call posts one message and gets its own answer, parsed", async () => {
    const page = fakeWindow();
    const first = page.bridge.invoke("echo_back", { text: "汉字", n: 1.5 });
    const second = page.bridge.invoke("native_status");
    assert.deepEqual(page.posted.map((call) => call.message), [
        { cmd: "echo_back", args: { text: "汉字", n: 1.5 } },
        { cmd: "native_status", args: {} },
    ]);
    page.posted[1].resolve('{"ok":true}');
    page.posted[0].resolve('[1,"a"]');
    assert.deepEqual(await second, { ok: true });
    assert.deepEqual(await first, [1, "a"]);
    assert.equal(page.posted.length, 2);
});

test("a reply of raw bytes reaches the page as an array buffer of the same bytes", async () => {
    const page = fakeWindow();
    const cases = [
        { name: "an image's first bytes", bytes: [0x89, 0x50, 0x4e, 0x47, 0x00, 0xff, 0x7b] },
        { name: "nothing", bytes: [] },
    ];
    for (const c of cases) {
        const call = page.bridge.invoke("offline_read_image", { lineupId: 7 });
        page.posted.at(-1).resolve({ bytes: String.fromCharCode(...c.bytes) });
        const image = await call;
        assert.ok(image instanceof ArrayBuffer, c.name);
        assert.deepEqual(Array.from(new Uint8Array(image)), c.bytes, c.name);
    }
});

test("a rejection reaches the page as its text", async () => {
    const page = fakeWindow();
    const cases = [
        {
            name: "an error with a message",
            reason: new Error("此页面无权调用桌面功能"),
            text: "此页面无权调用桌面功能"
        },
        { name: "plain text", reason: "Command x not found", text: "Command x not found" },
        {
            name: "the native side's JSON string, NUL included",
            reason: new Error('"Command window_action\\u0000 not found"'),
            text: "Command window_action\u0000 not found"
        },
        { name: "JSON that is not a string", reason: new Error("[1]"), text: "[1]" },
    ];
    for (const c of cases) {
        const call = page.bridge.invoke("window_action", { action: "ready" });
        page.posted.at(-1).reject(c.reason);
        await assert.rejects(call, (error) => error === c.text, c.name);
    }
    const cyclic = {};
    cyclic.self = cyclic;
    await assert.rejects(page.bridge.invoke("echo_back", cyclic), (error) => typeof error === "string");
    assert.equal(page.posted.length, cases.length, "arguments that are not JSON are never posted");
});

test("listen subscribes, delivers, and its end function unsubscribes once", async () => {
    const page = fakeWindow();
    const received = [];
    const stop = await listening(page, "desktop-home", (event) => received.push(event));
    assert.deepEqual(page.posted[0].message, { cmd: "plugin:event|listen", args: { event: "desktop-home" } });

    page.deliver("desktop-home", '{"n":1}');
    page.deliver("desktop-quick-open", "null");
    assert.deepEqual(received, [{ event: "desktop-home", payload: { n: 1 } }]);

    stop();
    stop();
    assert.deepEqual(page.posted.slice(1).map((call) => call.message),
        [{ cmd: "plugin:event|unlisten", args: { event: "desktop-home", id: 1 } }]);
    page.deliver("desktop-home", '{"n":2}');
    assert.equal(received.length, 1);

    await assert.rejects(
        page.bridge.listen("desktop-home", "not a function"), (error) => error === "handler must be a function");
});

test("a refused subscription registers no handler", async () => {
    const page = fakeWindow();
    let called = false;
    const listened = page.bridge.listen("mini:state", () => { called = true; });
    page.posted[0].reject(new Error("plugin:event|listen not allowed"));
    await assert.rejects(listened, (error) => error === "plugin:event|listen not allowed");
    page.deliver("mini:state", "{}");
    assert.equal(called, false);
});

test("a handler that throws does not stop the others", async () => {
    const page = fakeWindow();
    const reached = [];
    await listening(page, "mini:state", () => { throw new Error("broken handler"); });
    await listening(page, "mini:state", (event) => reached.push(event.payload));
    page.deliver("mini:state", '"second"');
    assert.deepEqual(reached, ["second"]);
    assert.deepEqual(page.logged.map((error) => error.message), ["broken handler"]);
});

test("a payload is parsed as data, never run", async () => {
    const page = fakeWindow();
    const payloads = [];
    await listening(page, "fixture-event", (event) => payloads.push(event.payload));
    const text = '{"text":"</script><script>window.ran = true</script>","code":"window.ran = true"}';
    page.deliver("fixture-event", text);
    assert.deepEqual(payloads, [JSON.parse(text)]);
    assert.equal(page.window.ran, undefined);
    assert.doesNotThrow(() => page.deliver("nobody-listens", "not json"));
});

test("the bridge is defined once, and only where the message handler exists", () => {
    const page = fakeWindow();
    const bridge = page.window.__KAVRION__;
    inject(page.window, console);
    assert.equal(page.window.__KAVRION__, bridge);
    assert.ok(Object.isFrozen(bridge));

    const bare = {};
    inject(bare, console);
    assert.equal(bare.__KAVRION__, undefined);
});

// The native side takes at most 32 MiB of UTF-8 in a message, frame key included; a larger call is
// refused here with its text and never posted, so the engine does not copy it to the native side.
// The counting is shown against a small limit, the limit itself at its real size.
test("a call larger than the native side takes is refused without being posted", async () => {
    const call = (text) => ({ cmd: "echo_back", args: { text } });
    const overhead = (SETTINGS.frameKey + JSON.stringify(call(""))).length;
    const small = { ...SETTINGS, maxCallBytes: 4096 };
    const within = (settings, unit, bytes) => {
        const room = settings.maxCallBytes - overhead;
        return unit.repeat(Math.floor(room / bytes)) + "x".repeat(room % bytes);
    };
    const cases = [
        { name: "one byte a character", settings: small, text: within(small, "x", 1) },
        { name: "two bytes a character", settings: small, text: within(small, "é", 2) },
        { name: "three bytes a character", settings: small, text: within(small, "汉", 3) },
        { name: "four bytes a surrogate pair", settings: small, text: within(small, "😀", 4) },
        { name: "32 MiB", settings: SETTINGS, text: within(SETTINGS, "x", 1) },
    ];
    for (const c of cases) {
        for (const [extra, fits] of [["", true], ["x", false]]) {
            const name = `${c.name}${fits ? "" : ", one byte over"}`;
            const page = fakeWindow(c.settings);
            const answer = page.bridge.invoke("echo_back", { text: c.text + extra });
            assert.equal(page.posted.length, fits ? 1 : 0, name);
            if (fits) {
                page.posted[0].resolve("null");
                assert.equal(await answer, null, name);
            } else {
                await assert.rejects(answer, (error) => error === c.settings.oversizedCallText, name);
            }
        }
    }
});
