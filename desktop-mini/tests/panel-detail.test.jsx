// The panel's detail view: the stored copy against the service, the media fallback, the enlarged
// view's keys and focus, and the step the card is pinned on.
import {bridge} from "./support/fake-bridge.js";
import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, mock, test} from "node:test";
import {act, cleanup, fireEvent, screen} from "@testing-library/react";
import {mediaFallbackUrl, PREVIEW_QUERY} from "../src/data/media.js";
import {settle} from "./support/mount.js";
import {callsOf, catalog, catalogRow, detailOf, entry, MEDIA, openPanel, status} from "./support/panel.jsx";

const CATALOG_PATH = "/api/lineups/catalog";

async function openDetail({offline = status(), detail = detailOf(1)} = {}) {
    openPanel({
        fetchAnswers: { [CATALOG_PATH]: catalog([catalogRow(1)]), "/api/lineups/1": { lineup: detail } },
        offline,
    });
    await settle();
    fireEvent.click(screen.getByRole("button", { name: "查看点位 1" }));
    await settle();
}

const PREVIEW_A = `${MEDIA}1-a.png?${PREVIEW_QUERY}`;
const stageImage = () => document.querySelector(".media-stage img");

beforeEach(() => {
    bridge.reset();
    window.localStorage.clear();
    mock.method(URL, "createObjectURL", () => "blob:stored");
    mock.method(URL, "revokeObjectURL", () => {});
});
afterEach(() => {
    cleanup();
    mock.restoreAll();
});

describe("where the detail comes from", () => {
    test("a save that finishes while the detail is open switches it to the stored copy", async () => {
        await openDetail();
        assert.equal(callsOf("offline_read_detail").length, 0);
        assert.equal(stageImage().getAttribute("src"), PREVIEW_A);
        const saved = { ...entry(1), savedAt: Date.now(), images: [{ index: 0 }, { index: 1 }] };
        bridge.answer("offline_read_detail", () => ({ lineup: detailOf(1), entry: saved }));
        bridge.answer("offline_read_image", () => new Uint8Array([137, 80, 78, 71]).buffer);
        act(() => bridge.emit("mini:offline", { lineupId: 1, state: "ready", entry: saved, count: 1 }));
        await settle();
        assert.deepEqual(callsOf("offline_read_detail"), [{ lineupId: 1 }]);
        screen.getByText(/^已保存到本机 · .*，断网也能查看$/);
        assert.equal(stageImage().getAttribute("src"), "blob:stored");
    });

    test("a failing picture tries its fallback once, then offers to load again", async () => {
        await openDetail();
        const first = PREVIEW_A;
        fireEvent.error(stageImage());
        assert.equal(stageImage().getAttribute("src"), mediaFallbackUrl(first));
        fireEvent.error(stageImage());
        screen.getByText("教学图片暂时未能载入");
        fireEvent.click(screen.getByRole("button", { name: "重新加载" }));
        assert.equal(stageImage().getAttribute("src"), first);
    });
});

describe("the enlarged view", () => {
    test("Escape closes only the enlarged view and focus goes back; a second Escape closes the panel", async () => {
        await openDetail();
        const opener = screen.getByRole("button", { name: "放大查看：站位" });
        opener.focus();
        fireEvent.click(opener);
        const dialog = screen.getByRole("dialog", { name: "站位" });
        assert.equal(document.activeElement, screen.getByRole("button", { name: "关闭大图" }));
        const buttons = [...dialog.querySelectorAll("button")];
        fireEvent.keyDown(document.activeElement, { key: "Tab", shiftKey: true });
        assert.equal(document.activeElement, buttons.at(-1), "Shift+Tab wraps to the last button");
        fireEvent.click(screen.getByRole("button", { name: "放大图片至两倍" }));
        screen.getByText("已放大 2× · 滚动查看细节，再次点击还原");

        fireEvent.keyDown(document.activeElement, { key: "Escape" });
        await settle();
        assert.equal(screen.queryByRole("dialog"), null);
        assert.equal(document.activeElement, opener);
        assert.equal(callsOf("mini_close_panel").length, 0);
        fireEvent.keyDown(document.activeElement, { key: "Escape" });
        await settle();
        assert.equal(callsOf("mini_close_panel").length, 1);
    });
});

describe("pinning to the card", () => {
    test("the card opens on the image steps up to the current one", async () => {
        await openDetail();
        const cases = [["01站位", 0], ["02瞄点", 1], ["演示", 1]];
        for (const [tab, step] of cases) {
            fireEvent.click(screen.getByRole("button", { name: tab }));
            fireEvent.click(screen.getByRole("button", { name: "固定到副屏" }));
            await settle();
            assert.deepEqual(callsOf("mini_card_open").at(-1), { lineupId: 1, step }, tab);
        }
    });

    test("without any picture there is nothing to pin", async () => {
        await openDetail({ detail: detailOf(1, { images: [], previewImage: "", video: undefined }) });
        screen.getByText("这个点位暂无教学图片");
        assert.equal(screen.getByRole("button", { name: "固定到副屏" }).disabled, true);
    });
});
