// The panel's browse view: the catalogue load and reconcile, tabs and paging, offline badges and
// counts, the unreachable service and the frame.
import {bridge} from "./support/fake-bridge.js";
import assert from "node:assert/strict";
import {afterEach, beforeEach, describe, test} from "node:test";
import {act, cleanup, fireEvent, screen} from "@testing-library/react";
import {CATALOG_KEY} from "../src/data/lineup-data-client.js";
import {settle} from "./support/mount.js";
import {callsOf, catalog, catalogRow, entry, openPanel, status} from "./support/panel.jsx";

const CATALOG_PATH = "/api/lineups/catalog";
const rowsOf = (count, from = 1) => Array.from({ length: count }, (_, i) => catalogRow(from + i));
const listed = () => document.querySelectorAll(".row-card").length;

beforeEach(() => {
    bridge.reset();
    window.localStorage.clear();
});
afterEach(cleanup);

describe("the catalogue", () => {
    test("a copy cached 10 minutes ago shows without a request; refresh fetches and reconciles the raw list", async () => {
        const cached = { ...catalog(rowsOf(3)), savedAt: Date.now() - 600000 };
        window.localStorage.setItem(CATALOG_KEY, JSON.stringify(cached));
        // The service still publishes 9, but its row fails a page rule; its pinned copy must stay.
        const fresh = catalog([...rowsOf(3), catalogRow(9, { side: "攻" }), catalogRow(10, { status: "草稿" })]);
        openPanel({ fetchAnswers: { [CATALOG_PATH]: fresh } });
        await settle();
        assert.equal(listed(), 3);
        assert.deepEqual(callsOf("fetch_public_json"), []);
        assert.deepEqual(callsOf("offline_reconcile"), []);
        assert.ok(callsOf("cancel_public_requests").length > 0);

        fireEvent.click(screen.getByRole("button", { name: "刷新点位目录" }));
        await settle();
        assert.deepEqual(callsOf("fetch_public_json"), [{ path: CATALOG_PATH }]);
        const [{published}] = callsOf("offline_reconcile");
        assert.deepEqual(published.map((item) => item.id), [1, 2, 3, 9]);
        assert.equal(published[3].updatedAtIso, catalogRow(9).updatedAtIso);
        screen.getByText("3 个点位");
    });

    test("95 matching rows page 40, 80, then all 95", async () => {
        openPanel({ fetchAnswers: { [CATALOG_PATH]: catalog(rowsOf(95)) } });
        await settle();
        for (const [shown, more] of [[40, "再看 40 个点位"], [80, "再看 15 个点位"], [95, null]]) {
            assert.equal(listed(), shown);
            const button = document.querySelector(".more-button");
            assert.equal(button?.textContent ?? null, more);
            if (button) {
                fireEvent.click(button);
            }
        }
        fireEvent.click(screen.getByRole("button", { name: "最近浏览" }));
        fireEvent.click(screen.getByRole("button", { name: "全部点位" }));
        assert.equal(listed(), 40, "a tab change starts at one page again");
    });

    test("no network, no cache and 3 pinned copies offer the offline tab", async () => {
        openPanel({ offline: status([entry(7, "manual", 3), entry(8, "favorite", 2), entry(9, "manual", 1), entry(4, "card", 9)]) });
        await settle();
        screen.getByText("暂时无法连接点位库");
        fireEvent.click(screen.getByRole("button", { name: "查看 3 个离线点位" }));
        assert.deepEqual([...document.querySelectorAll(".row-title")].map((node) => node.textContent), ["存着的 7", "存着的 8", "存着的 9"]);
    });

    test("with the panel closed the page stays empty and only cancels", async () => {
        openPanel({ state: { panelOpen: false }, fetchAnswers: { [CATALOG_PATH]: catalog(rowsOf(2)) } });
        await settle();
        assert.equal(document.querySelector(".panel"), null);
        assert.ok(callsOf("cancel_public_requests").length > 0);
        assert.deepEqual(callsOf("fetch_public_json"), []);
    });
});

describe("offline marks", () => {
    test("a card-only copy is neither counted nor badged; a pinned one and a running save are", async () => {
        const entries = [entry(1, "card"), entry(2, "manual")];
        openPanel({ fetchAnswers: { [CATALOG_PATH]: catalog(rowsOf(3)) }, offline: status(entries, { queue: [3] }) });
        await settle();
        const offlineTab = screen.getByRole("button", { name: /^离线/ });
        assert.equal(offlineTab.querySelector(".tab-count")?.textContent, "1");
        const badges = [...document.querySelectorAll(".row-card")].map((row) => row.querySelector(".offline-badge")?.className ?? "");
        assert.deepEqual(badges.map((name) => name.includes("saved") ? "saved" : name.includes("queued") ? "queued" : ""), ["", "saved", "queued"]);
    });
});

describe("what the service sends is text", () => {
    test("a hostile title shows as its text in the list and the detail", async () => {
        const hostile = "<img src=x onerror=alert(1)>";
        openPanel({ fetchAnswers: { [CATALOG_PATH]: catalog([catalogRow(1, { title: hostile })]) } });
        await settle();
        screen.getByText(hostile);
        fireEvent.click(screen.getByRole("button", { name: `查看${hostile}` }));
        await settle();
        assert.equal(screen.getByRole("heading", { level: 2 }).textContent, hostile);
        assert.equal(document.querySelector("img[src='x']"), null);
    });
});

describe("keys", () => {
    test("Ctrl+F goes to the search field; Escape closes the panel", async () => {
        openPanel({ fetchAnswers: { [CATALOG_PATH]: catalog(rowsOf(2)) } });
        await settle();
        const search = screen.getByRole("textbox", { name: "搜索地图、英雄、点位" });
        const ctrlF = new window.KeyboardEvent("keydown", { key: "f", ctrlKey: true, bubbles: true, cancelable: true });
        act(() => document.body.dispatchEvent(ctrlF));
        assert.equal(ctrlF.defaultPrevented, true);
        assert.equal(document.activeElement, search);
        act(() => fireEvent.keyDown(document.body, { key: "Escape" }));
        await settle();
        assert.equal(callsOf("mini_close_panel").length, 1);
    });
});
