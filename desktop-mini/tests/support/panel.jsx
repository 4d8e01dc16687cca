// A panel on the fake bridge: the assistant state, a catalogue of generated rows and the details the
// service answers, the offline status, and the requests the panel made.
import {bridge} from "./fake-bridge.js";
import {render} from "@testing-library/react";
import {MiniApp} from "../../src/MiniApp.jsx";
import {initialMiniState} from "../../src/mini-defaults.js";

export const MEDIA = "https://media.kavrion.example/lineups/image/original/";

export function catalogRow(id, own = {}) {
    return {
        id, title: `点位 ${id}`, mapId: "split", side: "进攻", agentId: "raze", abilityId: "raze-ability2",
        status: "已发布", updatedAtIso: `2025-04-${String((id % 28) + 1).padStart(2, "0")}T10:00:00Z`, ...own,
    };
}

export const catalog = (rows) => ({ schemaVersion: 1, generatedAt: "2025-05-01T00:00:00Z", lineups: rows });

export function detailOf(id, own = {}) {
    return {
        ...catalogRow(id),
        description: "",
        images: [
            { id: "a", url: `${MEDIA}${id}-a.png`, name: "站位", description: "【站位】：贴墙站好" },
            { id: "b", url: `${MEDIA}${id}-b.png`, name: "瞄点" },
        ],
        video: { id: "v", url: "https://media.kavrion.example/lineups/video/1.mp4", name: "演示" },
        ...own,
    };
}

export const status = (entries = [], own = {}) => ({
    available: true, entries, queue: [], active: null, totalBytes: 0, limitBytes: 536870912, ...own,
});

export const entry = (id, origin = "manual", savedAt = 1) => ({
    id, origin, savedAt, bytes: 2048, title: `存着的 ${id}`, mapId: "split", side: "进攻", images: [],
});

// fetchAnswers: path → reply, or a function of the path; anything else fails as the network would.
export function openPanel({state = {}, fetchAnswers = {}, offline = status()} = {}) {
    bridge.answer("mini_get_state", () => ({ ...initialMiniState(true), panelOpen: true, ...state }));
    bridge.answer("offline_status", () => structuredClone(offline));
    bridge.answer("fetch_public_json", ({path}) => {
        const answer = fetchAnswers[path];
        if (answer === undefined) {
            throw "网络连接失败";
        }
        return structuredClone(typeof answer === "function" ? answer(path) : answer);
    });
    bridge.answer("mini_card_state", () => ({ open: false, lineupId: null, step: 0, nonce: 0, size: "m", keys: "alt-arrows", keysError: null }));
    return render(<MiniApp surface="panel" />);
}

export const callsOf = (name) => bridge.calls.filter((call) => call.name === name).map((call) => call.args);
