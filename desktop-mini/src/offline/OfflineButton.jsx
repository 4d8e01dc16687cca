import {Icon} from "../look/Icon.jsx";
import {sizeText} from "./offline-format.js";

export const OFFLINE_BUSY_TIP = "正在把教程和步骤图保存到这台电脑";
const SAVE_TIP = "把教程和步骤图保存到这台电脑，断网也能查看";

const fraction = (done, total) => (total > 0 ? Math.min(1, done / total) : 0);

// What the detail view's offline button says and does for each offline state of its lineup.
export function offlineButton(state) {
    switch (state.kind) {
    case "saved":
        return {
            label: "已离线",
            tip: `已保存到本机（${sizeText(state.entry.bytes)}），再点一下删除本机副本`,
            icon: "check",
            pressed: true,
            command: "offline_remove",
        };
    case "queued":
        return { label: "等待保存", tip: OFFLINE_BUSY_TIP, icon: "download", disabled: true };
    case "downloading":
        return {
            label: `保存中 ${state.done}/${state.total || "…"}`,
            tip: OFFLINE_BUSY_TIP,
            icon: "download",
            disabled: true,
            progress: fraction(state.done, state.total),
        };
    case "failed":
        return { label: "重试保存", tip: state.error, icon: "refresh", command: "offline_save" };
    default:
        return { label: "离线保存", tip: SAVE_TIP, icon: "download", command: "offline_save" };
    }
}

// The offline button of a lineup; `action` is the assistant state's, so failures reach its banner.
export function OfflineButton({lineupId, state, action}) {
    const button = offlineButton(state);
    const run = () => {
        if (button.command === "offline_remove") {
            action("offline_remove", { lineupId });
        } else if (button.command) {
            action("offline_save", { lineupId, origin: "manual" });
        }
    };
    return (
        <button
            type="button"
            className={`offline-button offline-${state.kind}`}
            title={button.tip}
            aria-pressed={button.pressed ? "true" : undefined}
            disabled={button.disabled}
            onClick={run}
        >
            <Icon name={button.icon} size={16} />
            <span>{button.label}</span>
            {button.progress !== undefined && (
                <span className="offline-button-progress" style={{ width: `${button.progress * 100}%` }} />
            )}
        </button>
    );
}

const BADGES = {
    saved: { text: "已离线", tip: "已保存到本机" },
    queued: { text: "排队中", tip: "等待保存到本机" },
    downloading: { text: "保存中", tip: OFFLINE_BUSY_TIP },
    failed: { text: "保存失败", tip: null },
};

// The small mark a list row carries for its offline state; the busy ones pulse.
export function OfflineBadge({state}) {
    const badge = BADGES[state.kind];
    if (!badge) {
        return null;
    }
    const busy = state.kind === "queued" || state.kind === "downloading";
    return (
        <span className={`offline-badge offline-badge-${state.kind}${busy ? " is-busy" : ""}`} title={badge.tip ?? state.error}>
            {badge.text}
        </span>
    );
}
