// The panel's view of the offline store and the offline parts it mounts.
import {bridge} from "./support/fake-bridge.js";
import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, mock, test} from "node:test";
import {act, cleanup, fireEvent, render, screen} from "@testing-library/react";
import {LineupLibrary} from "../src/data/library.js";
import {offlineButton, OfflineBadge} from "../src/offline/OfflineButton.jsx";
import {OfflineSettings} from "../src/offline/OfflineSettings.jsx";
import {sizeText, sniffImageType, storedDateText, storedRow} from "../src/offline/offline-format.js";
import {OFFLINE_PREFS_KEY, readOfflinePrefs, toggleFavorite} from "../src/offline/offline-prefs.js";
import {applyOfflineEvent, EMPTY_STATUS, initialOfflineView, lineupOfflineState, pinnedEntries} from "../src/offline/offline-view.js";
import {stepsWithOffline} from "../src/offline/steps-offline.js";
import {useOfflineImages} from "../src/offline/use-offline-images.js";
import {useOfflineStatus} from "../src/offline/use-offline-status.js";
import {fixture, memoryStorage} from "./support/fixtures.js";
import {settle} from "./support/mount.js";

const entry = (id, origin = "manual", savedAt = id, bytes = 1000) => ({ id, origin, title: `点位 ${id}`, savedAt, bytes, images: [] });
const statusWith = (own) => ({ ...EMPTY_STATUS, available: true, ...own });
const viewWith = (own, errors = {}) => ({ status: statusWith(own), errors });

beforeEach(() => bridge.reset());
afterEach(cleanup);

describe("applyOfflineEvent", () => {
    const base = viewWith({ entries: [entry(1)], queue: [7, 8], active: { lineupId: 9, done: 1, total: 4 } }, { 7: "旧的失败", 9: "旧的失败" });
    const cases = [
        { event: { lineupId: 8, state: "queued", count: 1 }, queue: [7, 8], active: 9, entries: [1], errors: ["7", "9"] },
        { event: { lineupId: 7, state: "queued", count: 1 }, queue: [7, 8], active: 9, entries: [1], errors: ["9"] },
        { event: { lineupId: 7, state: "downloading", count: 1 }, queue: [8], active: 7, entries: [1], errors: ["9"] },
        { event: { lineupId: 9, state: "ready", count: 2 }, queue: [7, 8], active: null, entries: [1], errors: ["7"], refresh: true },
        { event: { lineupId: 9, state: "ready", entry: entry(9), count: 2 }, queue: [7, 8], active: null, entries: [9, 1], errors: ["7"] },
        { event: { lineupId: 1, state: "ready", entry: { ...entry(1), title: "新" }, count: 1 }, queue: [7, 8], active: 9, entries: [1], errors: ["7", "9"] },
        { event: { lineupId: 1, state: "removed", count: 0 }, queue: [7, 8], active: 9, entries: [], errors: ["7", "9"] },
        { event: { lineupId: 8, state: "cancelled", count: 1 }, queue: [7], active: 9, entries: [1], errors: ["7", "9"] },
        { event: { lineupId: 9, state: "failed", error: "", count: 1 }, queue: [7, 8], active: null, entries: [1], errors: ["7", "9"], text: "离线保存失败，请重试" },
        { event: { lineupId: 8, state: "failed", error: "这个点位已下线", count: 1 }, queue: [7], active: 9, entries: [1], errors: ["7", "8", "9"], text: "这个点位已下线" },
        { event: { lineupId: 0, state: "reset", count: 1 }, queue: [7, 8], active: 9, entries: [1], errors: ["7", "9"], refresh: true },
        { event: { lineupId: 7, state: "paused", count: 1 }, queue: [7, 8], active: 9, entries: [1], errors: ["7", "9"] },
    ];
    for (const {event, queue, active, entries, errors, refresh = false, text} of cases) {
        test(`${event.state} of ${event.lineupId}${event.entry ? " with an entry" : ""}`, () => {
            const result = applyOfflineEvent(base, event);
            const {status} = result.view;
            assert.deepEqual(status.queue, queue);
            assert.equal(status.active?.lineupId ?? null, active);
            assert.deepEqual(status.entries.map((item) => item.id), entries);
            assert.deepEqual(Object.keys(result.view.errors).sort(), errors);
            assert.equal(result.refresh, refresh);
            if (text) {
                assert.equal(result.view.errors[event.lineupId], text);
            }
        });
    }

    test("totalBytes is the event's, else the sum of the entries", () => {
        const view = viewWith({ entries: [entry(1, "manual", 1, 300), entry(2, "card", 2, 200)] });
        assert.equal(applyOfflineEvent(view, { lineupId: 3, state: "queued", count: 2, totalBytes: 999 }).view.status.totalBytes, 999);
        assert.equal(applyOfflineEvent(view, { lineupId: 3, state: "queued", count: 2 }).view.status.totalBytes, 500);
        assert.deepEqual(applyOfflineEvent(view, { lineupId: 3, state: "downloading", count: 2 }).view.status.active, { lineupId: 3, done: 0, total: 0 });
    });
});

describe("offline state of a lineup", () => {
    test("is tested in order: downloading, queued, card, saved, failed, none", () => {
        const view = viewWith({ entries: [entry(3, "card"), entry(4, "favorite"), entry(1)], queue: [2, 1], active: { lineupId: 1, done: 2, total: 5 } }, { 2: "x", 4: "x", 5: "失败" });
        const kinds = [1, 2, 3, 4, 5, 6].map((id) => lineupOfflineState(view, id).kind);
        assert.deepEqual(kinds, ["downloading", "queued", "card", "saved", "failed", "none"]);
        assert.deepEqual(pinnedEntries(view.status).map((item) => item.id), [4, 1]);
    });

    test("the offline button follows the state", () => {
        const rows = [
            { state: { kind: "saved", entry: entry(1, "manual", 1, 5767168) }, label: "已离线", tip: "已保存到本机（5.5 MB），再点一下删除本机副本", command: "offline_remove" },
            { state: { kind: "queued" }, label: "等待保存", disabled: true },
            { state: { kind: "downloading", done: 2, total: 0 }, label: "保存中 2/…", disabled: true },
            { state: { kind: "failed", error: "网络断了" }, label: "重试保存", tip: "网络断了", command: "offline_save" },
            { state: { kind: "card", entry: entry(1, "card") }, label: "离线保存", command: "offline_save" },
            { state: { kind: "none" }, label: "离线保存", command: "offline_save" },
        ];
        for (const {state, label, tip, command, disabled} of rows) {
            const button = offlineButton(state);
            assert.equal(button.label, label);
            assert.equal(button.command, command);
            assert.equal(Boolean(button.disabled), Boolean(disabled));
            if (tip) {
                assert.equal(button.tip, tip);
            }
        }
    });

    test("a badge shows a hostile failure text only as text", () => {
        const {container} = render(<OfflineBadge state={{ kind: "failed", error: "<img src=x onerror=alert(1)>" }} />);
        assert.equal(container.querySelector("img"), null);
        assert.equal(container.querySelector(".offline-badge").title, "<img src=x onerror=alert(1)>");
    });
});

describe("favourites and preferences", () => {
    test("autoFavorites is on unless stored as exactly false", () => {
        const cases = [[null, true], ['{"autoFavorites":false}', false], ['{"autoFavorites":0}', true], ["{", true]];
        for (const [text, on] of cases) {
            const storage = memoryStorage(text === null ? {} : { [OFFLINE_PREFS_KEY]: text });
            assert.equal(readOfflinePrefs(storage).autoFavorites, on, String(text));
        }
    });

    test("starring saves only with autoFavorites; unstarring always asks the store", () => {
        const cases = [
            { auto: true, available: true, calls: [["offline_save", { lineupId: 5, origin: "favorite" }], ["offline_unfavorite", { lineupId: 5 }]] },
            { auto: false, available: true, calls: [["offline_unfavorite", { lineupId: 5 }]] },
            { auto: true, available: false, calls: [] },
        ];
        for (const {auto, available, calls} of cases) {
            const seen = [];
            const args = { library: new LineupLibrary({ storage: memoryStorage() }), id: 5, prefs: { autoFavorites: auto }, status: { available }, action: (...call) => seen.push(call) };
            assert.deepEqual(toggleFavorite(args).favoriteIds, [5]);
            assert.deepEqual(toggleFavorite(args).favoriteIds, []);
            assert.deepEqual(seen, calls);
        }
    });
});

describe("texts and bytes", () => {
    test("size texts", () => {
        const cases = [[0, "0 KB"], [-5, "0 KB"], [NaN, "0 KB"], [100, "1 KB"], [1536, "2 KB"], [1048575, "1024 KB"], [5767168, "5.5 MB"], [15728640, "15 MB"], [536870912, "512 MB"]];
        for (const [bytes, text] of cases) {
            assert.equal(sizeText(bytes), text, String(bytes));
        }
    });

    test("stored dates: the time today, else the day", () => {
        const now = new Date(2025, 4, 1, 20, 0).getTime();
        assert.equal(storedDateText(new Date(2025, 4, 1, 7, 5).getTime(), now), "今天 07:05");
        assert.equal(storedDateText(new Date(2025, 3, 30, 23, 59).getTime(), now), "4 月 30 日");
    });

    test("sniffing reads the bytes, not the entry", () => {
        const bytes = (...parts) => new Uint8Array(parts.flatMap((part) => (typeof part === "string" ? [...part].map((c) => c.charCodeAt(0)) : part))).buffer;
        const cases = [
            [bytes("RIFF", [1, 2, 3, 4], "WEBP"), "image/webp"],
            [bytes("RIFF", [1, 2, 3, 4], "WEB"), "application/octet-stream"],
            [bytes([137], "PNG", [13, 10]), "image/png"],
            [bytes([255, 216, 255, 224]), "image/jpeg"],
            [bytes("GIF89a"), "image/gif"],
            [bytes([0, 0, 0, 28], "ftypavis"), "image/avif"],
            [bytes([0, 0, 0, 28], "ftypheic"), "application/octet-stream"],
            [bytes(), "application/octet-stream"],
        ];
        for (const [buffer, type] of cases) {
            assert.equal(sniffImageType(buffer), type);
        }
    });

    test("a stored copy the catalogue lacks becomes a published row", () => {
        const row = storedRow({ ...entry(4), mapId: "bind", agentId: "sova", abilityId: "sova-ability1", side: "攻", contentType: "smoke", updatedAtIso: "t", site: "A" });
        assert.deepEqual([row.side, row.contentType, row.site, row.status, row.tags.length, row.showPlayerPosition], ["进攻", "smoke", "A", "已发布", 0, false]);
        assert.equal(storedRow({ ...entry(4), side: "防守", contentType: "odd" }).contentType, "utility");
    });
});

describe("steps of a stored copy", () => {
    const lineup = fixture("detail-5.json").lineup;
    test("each image step reads the stored image of its source position", () => {
        const {steps} = stepsWithOffline(lineup, { id: 5, images: [{ index: 0 }, { index: 4 }] });
        assert.deepEqual(steps.map((step) => [step.id, step.offline]), [["stand", 0], ["image-1", 4], ["clip", undefined]]);
        const partial = stepsWithOffline(lineup, { id: 5, images: [{ index: 4 }] }).steps;
        assert.deepEqual(partial.map((step) => step.offline), [undefined, 4, undefined]);
    });

    test("a copy holding only the preview shows it; another id or an invalid detail gives nothing", () => {
        const {steps} = stepsWithOffline(lineup, { id: 5, images: [], preview: { index: 0 } });
        assert.deepEqual(steps.map((step) => [step.id, step.offline ?? null]), [["preview", "preview"], ["clip", null]]);
        assert.equal(stepsWithOffline(lineup, { id: 6, images: [] }), null);
        assert.equal(stepsWithOffline({ ...lineup, images: "x" }, { id: 5, images: [] }), null);
    });
});

function renderHook(useHook) {
    const latest = {};
    function Probe(props) {
        latest.value = useHook(props);
        return null;
    }
    const view = render(<Probe />);
    return { latest, rerender: (props) => view.rerender(<Probe {...props} />), unmount: view.unmount };
}

describe("useOfflineStatus", () => {
    test("subscribes, refreshes once, and refreshes again when a count disagrees", async () => {
        let answer = statusWith({ entries: [entry(1)] });
        bridge.answer("offline_status", () => answer);
        const {latest} = renderHook(useOfflineStatus);
        await settle();
        assert.equal(bridge.subscriberCount("mini:offline"), 1);
        assert.deepEqual(bridge.commandNames(), ["offline_status"]);
        assert.equal(latest.value.view.status.available, true);
        // "ready" without its entry: the queue position goes, the refresh brings the entry.
        answer = statusWith({ entries: [entry(2), entry(1)] });
        act(() => bridge.emit("mini:offline", { lineupId: 2, state: "ready", count: 2, queued: 0, totalBytes: 2000 }));
        assert.deepEqual(latest.value.view.status.entries.map((item) => item.id), [1]);
        await settle();
        assert.deepEqual(latest.value.view.status.entries.map((item) => item.id), [2, 1]);
        assert.equal(bridge.commandNames().length, 2);
    });

    test("refreshes asked for while one runs make it run once more", async () => {
        let release;
        bridge.answer("offline_status", () => new Promise((resolve) => (release = () => resolve(statusWith({})))));
        const {latest} = renderHook(useOfflineStatus);
        await settle();
        latest.value.refresh();
        latest.value.refresh();
        assert.equal(bridge.commandNames().length, 1);
        await act(async () => release());
        await settle();
        assert.equal(bridge.commandNames().length, 2);
    });
});

describe("useOfflineImages", () => {
    test("reads from the start position, wrapping, and releases every address on change and unmount", async () => {
        const made = [];
        const released = [];
        mock.method(URL, "createObjectURL", () => {
            made.push(`blob:${made.length}`);
            return made.at(-1);
        });
        mock.method(URL, "revokeObjectURL", (url) => released.push(url));
        bridge.answer("offline_read_image", (args) => {
            if (args.index === 4) {
                throw "离线图片已损坏，请重新保存";
            }
            return new Uint8Array([137, 80, 78, 71]).buffer;
        });
        const {latest, rerender, unmount} = renderHook(({id = 5, indexes = [0, 4, "preview"], savedAt = 1}) => useOfflineImages(id, indexes, savedAt, 1));
        await settle();
        assert.deepEqual(bridge.calls.map((call) => call.args.index), [4, null, 0]);
        assert.deepEqual(latest.value, { 0: { url: "blob:1" }, 4: { failed: true }, preview: { url: "blob:0" } });
        rerender({ savedAt: 2 });
        assert.deepEqual(released, ["blob:0", "blob:1"]);
        await settle();
        unmount();
        assert.deepEqual(released, ["blob:0", "blob:1", "blob:2", "blob:3"]);
        mock.restoreAll();
    });
});

describe("settings group", () => {
    const favorites = [1, 2, 3];
    const status = statusWith({ entries: [entry(1, "favorite"), entry(3, "card")], queue: [2], active: { lineupId: 9, done: 1, total: 0 }, totalBytes: 1536 });

    function renderGroup(own = {}, action = async () => true) {
        const calls = [];
        const record = (...call) => {
            calls.push(call);
            return action(...call);
        };
        render(<OfflineSettings view={{ status: { ...status, ...own }, errors: {} }} prefs={{ autoFavorites: true }} onPrefs={() => {}} favoriteIds={favorites} action={record} />);
        return calls;
    }

    test("shows usage, progress and counts 1 of 3 favourites to save", async () => {
        const calls = renderGroup();
        screen.getByText("1 个点位");
        screen.getByText("2 KB / 512 MB");
        screen.getByText("正在保存 1 / …");
        screen.getByText("还有 1 个点位排队");
        fireEvent.click(screen.getByText("保存全部收藏（1）"));
        fireEvent.click(screen.getByText("取消"));
        await settle();
        assert.deepEqual(calls, [["offline_save", { lineupId: 3, origin: "favorite" }], ["offline_cancel"]]);
    });

    test("save-all runs one after another and stops at the first failure", async () => {
        const calls = renderGroup({ entries: [], queue: [], active: null }, async (_, args) => args.lineupId !== 2);
        fireEvent.click(screen.getByText("保存全部收藏（3）"));
        await settle();
        assert.deepEqual(calls.map(([, args]) => args.lineupId), [1, 2]);
    });

    test("clearing needs a second click within 4 seconds", () => {
        mock.timers.enable({ apis: ["setTimeout"] });
        try {
            const calls = renderGroup();
            act(() => fireEvent.click(screen.getByText("清空")));
            act(() => mock.timers.tick(5000));
            act(() => fireEvent.click(screen.getByText("清空")));
            act(() => mock.timers.tick(3900));
            assert.deepEqual(calls, []);
            act(() => fireEvent.click(screen.getByText("再点一次清空")));
            assert.deepEqual(calls, [["offline_clear"]]);
            screen.getByText("清空");
        } finally {
            mock.timers.reset();
        }
    });

    test("an unavailable store shows only its note", () => {
        render(<OfflineSettings view={initialOfflineView()} prefs={{ autoFavorites: true }} onPrefs={() => {}} favoriteIds={[]} action={() => {}} />);
        screen.getByText("这台电脑的离线目录暂时不可用，点位仍可联网查看。");
        assert.equal(screen.queryByText("清空"), null);
    });
});
