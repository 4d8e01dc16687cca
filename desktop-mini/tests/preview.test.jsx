// The page in a plain browser: no bridge, the preview's substitutes instead.
import {dom} from "./support/dom.js";
import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, test} from "node:test";
import {cleanup} from "@testing-library/react";
import {CARD_WINDOW} from "../src/preview/card.js";
import {SETTINGS_KEY} from "../src/preview/mini.js";
import {createPreview} from "../src/preview/preview.js";
import {mountFor, settle as settleReplies} from "./support/mount.js";
import {previewWindow, tableFetch} from "./support/preview-window.js";

const rejectionOf = (promise) => promise.then(() => assert.fail("resolved"), (text) => text);

// A preview whose waits are recorded instead of taken, with every event it sends.
function preview({address, answers = {}} = {}) {
    const win = previewWindow(address);
    const network = tableFetch(answers);
    const waits = [];
    const instance = createPreview(win, { fetch: network.fetch, wait: async (ms) => waits.push(ms), now: () => 1700000000000 });
    const events = [];
    for (const name of ["mini:state", "mini:offline", "mini:card"]) {
        instance.listen(name, (payload) => events.push({ name, payload }));
    }
    return { ...instance, win, network, waits, events };
}

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => dom.window.localStorage.clear());
afterEach(cleanup);

test("without the bridge the page marks itself as a preview and opens with the panel", async () => {
    const {host, unmount} = mountFor("?window=ball");
    await settleReplies();
    assert.equal(document.documentElement.dataset.native, "false");
    assert.equal(host.querySelector(".ball-caption").textContent, "Kavrion · 点位速查");
    unmount();
});

describe("assistant state", () => {
    test("settings are merged over the defaults from storage and written back after each update", async () => {
        const stored = [
            { text: '{"opacity":0.5,"ballSize":"small","extra":1}', opacity: 0.5, ballSize: "small" },
            { text: "{not json", opacity: 0.94, ballSize: "medium" },
            { text: "[0.5]", opacity: 0.94, ballSize: "medium" },
        ];
        for (const {text, opacity, ballSize} of stored) {
            dom.window.localStorage.setItem(SETTINGS_KEY, text);
            const {settings, panelOpen} = await preview().invoke("mini_get_state");
            assert.deepEqual([settings.opacity, settings.ballSize, panelOpen], [opacity, ballSize, true], text);
            assert.equal(Object.hasOwn(settings, "extra"), false);
        }
        dom.window.localStorage.clear();
        const first = preview();
        const reply = await first.invoke("mini_update_settings", { patch: { snapToEdge: false } });
        assert.equal(reply.settings.snapToEdge, false);
        assert.deepEqual(first.events.map((event) => event.payload), [reply]);
        const again = await preview().invoke("mini_get_state");
        assert.deepEqual(again.settings, reply.settings);
    });

    test("panel commands change the state and every listener gets its own copy", async () => {
        const page = preview();
        const copies = [];
        page.listen("mini:state", (payload) => {
            copies.push(payload);
            payload.settings.opacity = 0;
        });
        const steps = [
            { command: "mini_toggle_panel", args: {}, open: false, view: "home" },
            { command: "mini_toggle_panel", args: { view: "settings" }, open: true, view: "settings" },
            { command: "mini_open_panel", args: { view: "about" }, open: true, view: "home" },
            { command: "mini_close_panel", args: {}, open: false, view: "home" },
        ];
        for (const {command, args, open, view} of steps) {
            const reply = await page.invoke(command, args);
            assert.deepEqual([reply.panelOpen, reply.panelView], [open, view], command);
        }
        assert.equal(copies.length, steps.length);
        assert.ok(page.events.every((event) => event.payload.settings.opacity === 0.94));
        assert.equal((await page.invoke("mini_get_state")).settings.opacity, 0.94);
    });

    test("only https links of the service's site open, in a new tab", async () => {
        const links = [
            { url: "https://app.kavrion.example/maps", opens: true },
            { url: "https://www.kavrion.example/", opens: true },
            { url: "https://kavrion.example/terms", opens: true },
            { url: "http://app.kavrion.example/maps", opens: false },
            { url: "https://app.kavrion.example:8443/", opens: false },
            { url: "https://media.kavrion.example/", opens: false },
            { url: "javascript:alert(1)", opens: false },
            { url: undefined, opens: false },
        ];
        for (const {url, opens} of links) {
            const page = preview();
            const outcome = await page.invoke("mini_open_external", { url }).then(
                (reply) => reply.panelOpen,
                (text) => text,
            );
            assert.equal(outcome, opens ? true : "仅允许打开Kavrion网站", String(url));
            assert.deepEqual(page.win.opened, opens ? [[url, "_blank", "noopener,noreferrer"]] : []);
        }
    });

    test("the window gestures answer nothing and other commands are named as missing", async () => {
        const page = preview();
        for (const command of ["mini_start_drag", "mini_snap_ball", "mini_show_menu", "mini_quit", "cancel_public_requests", "mini_card_start_drag"]) {
            assert.equal(await page.invoke(command), null, command);
        }
        assert.equal(await rejectionOf(page.invoke("fetch_public_json", { path: "/api/lineups/catalog" })),
            "Browser preview does not implement fetch_public_json");
        assert.equal(await rejectionOf(page.invoke("toString")), "Browser preview does not implement toString");
        assert.deepEqual(page.events, []);
    });
});

describe("offline store", () => {
    const DETAIL = "https://oriel.localhost/api/lineups/7";
    const lineup = (images, extra = {}) => ({
        lineup: { id: 7, title: "B 点烟", mapId: "ascent", agentId: "omen", abilityId: "dark-cover", side: "进攻", contentType: "smoke", updatedAtIso: "2024-05-01T00:00:00Z", images, ...extra },
    });
    const STEP_IMAGES = [
        { kind: "video", url: "https://media.kavrion.example/lineups/image/a.webp" },
        { url: "https://media.kavrion.example/lineups/image/b.webp" },
        { kind: "image", url: "https://app.kavrion.example/api/media/lineups/image/c.webp" },
        { url: "http://media.kavrion.example/lineups/image/d.webp" },
        { url: "https://elsewhere.example/lineups/image/e.webp" },
        { url: "https://media.kavrion.example/avatars/f.webp" },
    ];
    const offlineEvents = (page) => page.events.filter((event) => event.name === "mini:offline").map((event) => event.payload);

    test("a save answers at once, then reports each image 160 ms apart and the ready copy", async () => {
        const page = preview({ answers: { [DETAIL]: { body: lineup(STEP_IMAGES) } } });
        const answer = await page.invoke("offline_save", { lineupId: 7, origin: "favorite" });
        assert.deepEqual(answer, { available: true, entries: [], queue: [], active: null, totalBytes: 0, limitBytes: 536870912 });
        await settle();
        const [request] = page.network.requests;
        assert.equal(request.address, DETAIL);
        assert.deepEqual(request.init, { credentials: "omit", headers: { accept: "application/json" } });
        assert.deepEqual(page.waits, [160, 160]);
        const entry = {
            id: 7, origin: "favorite", title: "B 点烟", mapId: "ascent", agentId: "omen", abilityId: "dark-cover", side: "进攻",
            contentType: "smoke", updatedAtIso: "2024-05-01T00:00:00Z",
            images: [{ index: 1, bytes: 72000, mime: "image/webp" }, { index: 2, bytes: 72000, mime: "image/webp" }],
            bytes: 145500, detailBytes: 1500, savedAt: 1700000000000, openedAt: 1700000000000,
        };
        assert.deepEqual(offlineEvents(page), [
            { lineupId: 7, state: "queued", count: 0, queued: 0, totalBytes: 0 },
            { lineupId: 7, state: "downloading", done: 1, total: 2, count: 0, queued: 0, totalBytes: 0 },
            { lineupId: 7, state: "downloading", done: 2, total: 2, count: 0, queued: 0, totalBytes: 0 },
            { lineupId: 7, state: "ready", entry, count: 1, queued: 0, totalBytes: 145500 },
        ]);
        assert.deepEqual((await page.invoke("offline_status")).entries, [entry]);

        // Saved again: the origin only rises, and nothing is fetched.
        await page.invoke("offline_save", { lineupId: 7, origin: "card" });
        await page.invoke("offline_save", { lineupId: 7 });
        await settle();
        assert.equal(page.network.requests.length, 1);
        assert.deepEqual(offlineEvents(page).slice(4).map((event) => [event.state, event.entry.origin]), [["ready", "favorite"], ["ready", "manual"]]);
    });

    test("a lineup without step images keeps its preview image", async () => {
        const image = "https://app.kavrion.example/api/media/lineups/image/p.webp";
        const answers = { [DETAIL]: { body: lineup([], { previewImage: image, site: "B" }) }, [image]: { body: "bytes" } };
        const page = preview({ answers });
        await page.invoke("offline_save", { lineupId: 7, origin: "card" });
        await settle();
        const {entry} = offlineEvents(page).at(-1);
        assert.deepEqual([entry.images, entry.preview, entry.bytes, entry.site], [[], { index: 0, bytes: 40000, mime: "image/webp" }, 41500, "B"]);
        const buffer = await page.invoke("offline_read_image", { lineupId: 7, index: null });
        assert.ok(buffer instanceof ArrayBuffer);
        assert.equal(page.network.requests.at(-1).address, image);
        assert.equal(await rejectionOf(page.invoke("offline_read_image", { lineupId: 7, index: 0 })), "这张步骤图没有保存到本机");
        answers[image] = { status: 410 };
        assert.equal(await rejectionOf(page.invoke("offline_read_image", { lineupId: 7 })), "离线图片已损坏，请重新保存");
    });

    test("a failed save becomes a failed event with its text", async () => {
        const failures = [
            { answer: { status: 404 }, error: "这个点位已下线，已删除本机副本" },
            { answer: { status: 503 }, error: "步骤图暂时无法下载，请检查网络后重试" },
            { answer: { body: { lineup: { id: 8 } } }, error: "点位详情格式无法识别" },
            { answer: { body: { id: 7 } }, error: "点位详情格式无法识别" },
            { answer: new TypeError("Failed to fetch"), error: "离线保存失败，请重试" },
        ];
        for (const {answer, error} of failures) {
            const page = preview({ answers: { [DETAIL]: answer } });
            await page.invoke("offline_save", { lineupId: 7, origin: "manual" });
            await settle();
            assert.deepEqual(offlineEvents(page).at(-1), { lineupId: 7, state: "failed", error, count: 0, queued: 0, totalBytes: 0 });
            assert.equal(await rejectionOf(page.invoke("offline_read_detail", { lineupId: 7 })), error);
        }
    });

    test("removing, unfavouriting and clearing", async () => {
        const answers = {};
        for (const id of [1, 2, 3]) {
            answers[`https://oriel.localhost/api/lineups/${id}`] = { body: { lineup: { ...lineup(STEP_IMAGES).lineup, id } } };
        }
        const page = preview({ answers });
        for (const [lineupId, origin] of [[1, "card"], [2, "favorite"], [3, "manual"]]) {
            await page.invoke("offline_save", { lineupId, origin });
        }
        await settle();
        const before = offlineEvents(page).length;
        await page.invoke("offline_unfavorite", { lineupId: 3 });
        await page.invoke("offline_unfavorite", { lineupId: 2 });
        const status = await page.invoke("offline_remove", { lineupId: 1 });
        assert.deepEqual(status.entries.map((entry) => entry.id), [3]);
        await page.invoke("offline_clear");
        assert.deepEqual(offlineEvents(page).slice(before).map((event) => [event.lineupId, event.state, event.count]), [
            [2, "removed", 2],
            [1, "removed", 1],
            [0, "reset", 0],
        ]);
        const detail = await page.invoke("offline_read_detail", { lineupId: 2 });
        assert.deepEqual([detail.entry.origin, detail.lineup.id, Object.keys(detail)], ["card", 2, ["entry", "lineup"]]);
    });
});

describe("lineup card", () => {
    test("the card starts from the page address", async () => {
        const addresses = [
            { query: "?window=card&lineup=12&step=3", card: { open: true, lineupId: 12, step: 3, nonce: 1 } },
            { query: "?window=card&lineup=12&step=-2", card: { open: true, lineupId: 12, step: 0, nonce: 1 } },
            { query: "?window=card&lineup=0", card: { open: false, lineupId: null, step: 0, nonce: 0 } },
            { query: "?window=panel&lineup=12", card: { open: false, lineupId: null, step: 0, nonce: 0 } },
        ];
        for (const {query, card} of addresses) {
            const page = preview({ address: `https://oriel.localhost/mini/index.html${query}` });
            const state = await page.invoke("mini_card_state");
            assert.deepEqual(state, { ...card, size: "m", keys: "alt-arrows", keysError: null }, query);
        }
    });

    test("opening the card saves a card copy and opens the page as the card in its own window", async () => {
        const page = preview({ address: "https://oriel.localhost/mini/index.html?window=panel" });
        const state = await page.invoke("mini_card_open", { lineupId: 7, step: 2 });
        assert.deepEqual([state.open, state.lineupId, state.step, state.nonce], [true, 7, 2, 1]);
        assert.deepEqual(page.win.opened, [["https://oriel.localhost/mini/index.html?window=card&lineup=7&step=2", CARD_WINDOW]]);
        await settle();
        assert.deepEqual(page.network.requests.map((request) => request.address), ["https://oriel.localhost/api/lineups/7"]);
        await page.invoke("mini_card_set_size", { size: "l" });
        await page.invoke("mini_card_set_keys", { keys: "off" });
        const closed = await page.invoke("mini_card_close");
        assert.deepEqual([closed.open, closed.size, closed.keys], [false, "l", "off"]);
        const cards = page.events.filter((event) => event.name === "mini:card").map((event) => event.payload);
        assert.deepEqual(cards.at(-1), closed);
        assert.equal(cards.length, 4);
    });
});
