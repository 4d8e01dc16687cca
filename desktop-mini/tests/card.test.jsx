// The lineup card page: its load states, paging, stored images and key hints.
import {bridge} from "./support/fake-bridge.js";
import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, mock, test} from "node:test";
import {act, cleanup, fireEvent, render, screen} from "@testing-library/react";
import {CardPage} from "../src/card/CardPage.jsx";
import {fixture} from "./support/fixtures.js";
import {settle} from "./support/mount.js";

const MEDIA = "https://media.kavrion.example/lineups/image/original/";
const CARD = { open: true, lineupId: 5, step: 0, nonce: 1, size: "m", keys: "alt-arrows", keysError: null };

function storedCopy(imageCount, own = {}) {
    const images = Array.from({ length: imageCount }, (_, i) => ({ id: `s${i}`, url: `${MEDIA}${i}.png`, name: `第 ${i + 1} 步`, description: `【站位】：第 ${i + 1} 步的说明` }));
    const lineup = { ...fixture("detail-5.json").lineup, images, video: undefined, ...own };
    const entry = { id: 5, origin: "card", images: images.map((_, index) => ({ index, bytes: 10, mime: "image/png" })), savedAt: 1, bytes: 100 };
    return { lineup, entry };
}

function openCard({card = CARD, copy = storedCopy(5)} = {}) {
    bridge.answer("mini_card_state", () => card);
    bridge.answer("offline_read_detail", () => structuredClone(copy));
    bridge.answer("offline_read_image", () => new Uint8Array([137, 80, 78, 71]).buffer);
    return render(<CardPage />);
}

const counterText = () => document.querySelector(".card-counter")?.textContent;
const saveCalls = () => bridge.calls.filter((call) => call.name === "offline_save").map((call) => call.args);

beforeEach(() => {
    bridge.reset();
    let made = 0;
    mock.method(URL, "createObjectURL", () => `blob:image-${made++}`);
    mock.method(URL, "revokeObjectURL", () => {});
});
afterEach(() => {
    cleanup();
    mock.restoreAll();
});

describe("loading the shown lineup", () => {
    test("queued behind another: saving, then counts, then the first stored image on ready", async () => {
        const copy = storedCopy(3);
        let stored = false;
        openCard({ copy });
        bridge.answer("offline_read_detail", () => {
            if (!stored) {
                throw "还没有保存到本机";
            }
            return structuredClone(copy);
        });
        bridge.answer("offline_status", () => ({ available: true, entries: [], queue: [5], active: { lineupId: 8, done: 1, total: 2 }, totalBytes: 0, limitBytes: 536870912 }));
        await settle();
        screen.getByText("正在保存到本机");
        screen.getByText("读取点位详情…");
        act(() => bridge.emit("mini:offline", { lineupId: 8, state: "downloading", done: 2, total: 2, count: 0 }));
        screen.getByText("读取点位详情…");
        act(() => bridge.emit("mini:offline", { lineupId: 5, state: "downloading", done: 1, total: 3, count: 0 }));
        screen.getByText("1 / 3 张步骤图");
        stored = true;
        act(() => bridge.emit("mini:offline", { lineupId: 5, state: "ready", entry: copy.entry, count: 1 }));
        await settle();
        const image = screen.getByRole("img", { name: "第 1 步" });
        assert.equal(image.getAttribute("src"), "blob:image-0");
        assert.equal(counterText(), "01/03");
        screen.getByText("第 1 步的说明");
    });

    const failures = [
        { name: "a video-only copy", copy: storedCopy(0, { previewImage: "", video: { url: "https://media.kavrion.example/lineups/video/5.mp4" } }), text: "这个点位只有视频教程，请在助手面板里观看", repair: false },
        { name: "a damaged detail", read: "离线副本已损坏，请重新保存", text: "离线副本已损坏，请重新保存", repair: true },
        { name: "a detail of another lineup", copy: { ...storedCopy(2), entry: { ...storedCopy(2).entry, id: 6 } }, text: "本机副本已损坏，可以重新下载", repair: true },
        { name: "a failure without a text", read: "", text: "暂时无法读取本机副本", repair: true },
        { name: "a copy that is not stored and not queued", read: "还没有保存到本机", text: "还没有保存到本机，请检查网络后重新下载", repair: false },
    ];
    for (const {name, copy, read, text, repair} of failures) {
        test(`${name} fails with its text; re-download repair ${repair}`, async () => {
            openCard({ copy });
            if (read !== undefined) {
                bridge.answer("offline_read_detail", () => {
                    throw read;
                });
            }
            bridge.answer("offline_status", () => ({ available: true, entries: [], queue: [], active: null }));
            await settle();
            screen.getByText("暂时无法显示这个点位");
            screen.getByText(text);
            fireEvent.click(screen.getByText("重新下载"));
            await settle();
            assert.deepEqual(saveCalls(), [{ lineupId: 5, origin: "card", repair }]);
        });
    }

    test("events for the shown lineup: failed with an empty error, removed, queued after a failure", async () => {
        openCard();
        bridge.answer("offline_read_detail", () => {
            throw "还没有保存到本机";
        });
        bridge.answer("offline_status", () => ({ available: true, entries: [], queue: [], active: null }));
        await settle();
        act(() => bridge.emit("mini:offline", { lineupId: 5, state: "failed", error: "", count: 0 }));
        await settle();
        screen.getByText("离线保存失败，请重试");
        act(() => bridge.emit("mini:offline", { lineupId: 5, state: "removed", count: 0 }));
        await settle();
        screen.getByText("本机副本已删除，可以重新下载");
        act(() => bridge.emit("mini:offline", { lineupId: 5, state: "queued", count: 0 }));
        screen.getByText("读取点位详情…");
    });

    test("a failed re-download shows its text", async () => {
        openCard({ copy: storedCopy(0, { previewImage: "" }) });
        bridge.answer("offline_save", () => {
            throw "离线目录暂时不可用";
        });
        await settle();
        fireEvent.click(screen.getByText("重新下载"));
        await settle();
        screen.getByText("离线目录暂时不可用");
    });
});

describe("paging", () => {
    test("card-step events turn by exactly 1 or -1 and stop at the ends", async () => {
        openCard({ card: { ...CARD, step: 4, nonce: 2 } });
        await settle();
        assert.equal(counterText(), "05/05");
        const payloads = [[1, "05/05"], [2, "05/05"], [-1, "04/05"], ["-1", "04/05"], [-1, "03/05"]];
        for (const [payload, expected] of payloads) {
            act(() => bridge.emit("mini:card-step", payload));
            assert.equal(counterText(), expected, JSON.stringify(payload));
        }
        act(() => bridge.emit("mini:card", { ...CARD, step: 9, nonce: 3 }));
        assert.equal(counterText(), "05/05");
        assert.equal(screen.queryByRole("button", { name: "下一步" }), null);
        fireEvent.click(screen.getByRole("button", { name: "上一步" }));
        assert.equal(counterText(), "04/05");
    });

    test("the wheel turns one page per notch burst and only with two steps or more", async () => {
        openCard();
        await settle();
        const image = document.querySelector(".card-image");
        mock.timers.enable({ apis: ["Date"], now: 10000 });
        const notches = [[0, 100, "02/05"], [100, 100, "02/05"], [300, 3, "02/05"], [0, -40, "01/05"], [100, -40, "01/05"], [260, 40, "02/05"]];
        for (const [wait, deltaY, expected] of notches) {
            mock.timers.tick(wait);
            fireEvent.wheel(image, { deltaY });
            assert.equal(counterText(), expected, `${wait} ms later, ${deltaY}`);
        }
    });
});

describe("notes and keys", () => {
    const cases = [
        { name: "alt arrows with 3 steps", own: { keys: "alt-arrows" }, steps: 3, hint: "Alt + ← / →" },
        { name: "alt page", own: { keys: "alt-page" }, steps: 3, hint: "Alt + PgUp / PgDn" },
        { name: "keys off", own: { keys: "off" }, steps: 3, hint: null },
        { name: "one step", own: { keys: "ctrl-alt-arrows" }, steps: 1, hint: null },
        { name: "a key error with one step", own: { keysError: "快捷键已被占用" }, steps: 1, hint: "快捷键不可用" },
    ];
    for (const {name, own, steps, hint} of cases) {
        test(name, async () => {
            openCard({ card: { ...CARD, ...own }, copy: storedCopy(steps) });
            await settle();
            assert.equal(document.querySelector(".card-keys")?.textContent ?? null, hint);
        });
    }
});

describe("the card's frame", () => {
    test("open false renders nothing even with a lineup", async () => {
        openCard({ card: { ...CARD, open: false } });
        await settle();
        assert.equal(screen.queryByRole("region", { name: "副屏点位卡" }), null);
        assert.equal(bridge.commandNames().includes("offline_read_detail"), false);
    });

    test("title, size switch, close and drag; a hostile title stays text", async () => {
        const hostile = "<img src=x onerror=alert(1)>";
        openCard({ copy: storedCopy(2, { title: hostile }) });
        await settle();
        screen.getByRole("region", { name: "副屏点位卡" });
        assert.equal(document.querySelector(".card-title").textContent, hostile);
        assert.equal(document.querySelectorAll("img").length, 1);
        assert.equal(document.querySelector(".card-meta-text").textContent, "霓虹町 · B · 雷兹 · 彩雷飞溅");
        assert.equal(screen.getByRole("button", { name: "中" }).getAttribute("aria-pressed"), "true");
        fireEvent.click(screen.getByRole("button", { name: "大" }));
        fireEvent.click(screen.getByRole("button", { name: "关闭副屏点位卡" }));
        fireEvent.mouseDown(screen.getByRole("button", { name: "小" }), { button: 0 });
        fireEvent.mouseDown(document.querySelector(".card-title"), { button: 2 });
        fireEvent.mouseDown(document.querySelector(".card-title"), { button: 0 });
        await settle();
        const sent = bridge.calls.filter((call) => call.name.startsWith("mini_card_") && call.name !== "mini_card_state");
        assert.deepEqual(sent.map((call) => [call.name, call.args]), [
            ["mini_card_set_size", { size: "l" }],
            ["mini_card_close", {}],
            ["mini_card_start_drag", {}],
        ]);
    });
});
