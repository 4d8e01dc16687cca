import {useCallback, useEffect, useRef, useState} from "react";
import {invokeCommand, listenEvent} from "../bridge.js";
import {cutText} from "../data/text-limits.js";
import {SAVE_FAILED} from "../offline/offline-view.js";
import {stepsWithOffline} from "../offline/steps-offline.js";

export const CARD_TEXTS = Object.freeze({
    damaged: "本机副本已损坏，可以重新下载",
    videoOnly: "这个点位只有视频教程，请在助手面板里观看",
    notStored: "还没有保存到本机，请检查网络后重新下载",
    removed: "本机副本已删除，可以重新下载",
    unreadable: "暂时无法读取本机副本",
});
const NOT_STORED_MARK = "还没有保存到本机";
const FAILURE_LIMIT = 160;

export const saving = (done = 0, total = 0) => ({ kind: "saving", done, total });
const failed = (text, repair) => ({ kind: "failed", text: cutText(text || CARD_TEXTS.unreadable, FAILURE_LIMIT), repair });
const rejectionText = (rejection) => (typeof rejection === "string" ? rejection : rejection?.message ?? "");
const counter = (value) => (Number.isFinite(value) ? value : 0);

// The shown lineup's stored copy: "saving" while the store fetches it, "failed" with a text (and
// whether a re-download should repair it), or "ready" with its image steps.
export function useCardLoad(lineupId) {
    const [load, setLoad] = useState(saving);
    const current = useRef(load);
    const [retry, setRetry] = useState(0);
    const show = useCallback((next) => {
        current.current = next;
        setLoad(next);
    }, []);

    useEffect(() => {
        show(saving());
        if (!lineupId) {
            return undefined;
        }
        let live = true;
        let unlisten = null;
        const set = (next) => live && show(next);

        async function whileNotStored(message) {
            try {
                const status = await invokeCommand("offline_status");
                if (status?.active?.lineupId === lineupId) {
                    set(saving(counter(status.active.done), counter(status.active.total)));
                } else if (!status?.queue?.includes(lineupId)) {
                    set(failed(message, false));
                }
            } catch {
                // The events still tell when the copy arrives.
            }
        }

        async function read(message = CARD_TEXTS.notStored) {
            let reply;
            try {
                reply = await invokeCommand("offline_read_detail", { lineupId });
            } catch (rejection) {
                if (!live) {
                    return;
                }
                const text = rejectionText(rejection);
                if (text.includes(NOT_STORED_MARK)) {
                    await whileNotStored(message);
                } else {
                    set(failed(text, true));
                }
                return;
            }
            const built = stepsWithOffline(reply?.lineup, reply?.entry);
            const steps = built?.steps.filter((step) => step.kind === "image") ?? [];
            if (built === null) {
                set(failed(CARD_TEXTS.damaged, true));
            } else if (steps.length === 0) {
                set(failed(CARD_TEXTS.videoOnly, false));
            } else {
                set({ kind: "ready", lineup: built.detail, entry: reply.entry, steps });
            }
        }

        function onOffline(event) {
            if (!live || (event?.lineupId !== lineupId && event?.state !== "reset")) {
                return;
            }
            const kind = current.current.kind;
            switch (event.state) {
            case "downloading":
                if (kind !== "ready") {
                    set(saving(counter(event.done), counter(event.total)));
                }
                break;
            case "queued":
                if (kind === "failed") {
                    set(saving());
                }
                break;
            case "failed":
                read(event.error || SAVE_FAILED);
                break;
            case "removed":
                read(CARD_TEXTS.removed);
                break;
            default:
                read();
            }
        }

        listenEvent("mini:offline", onOffline).then(
            (stop) => {
                if (live) {
                    unlisten = stop;
                    read();
                } else {
                    stop();
                }
            },
            () => live && read(),
        );
        return () => {
            live = false;
            unlisten?.();
        };
    }, [lineupId, retry, show]);

    // A failure that is not "not stored yet" and not video-only asks the store to repair the copy;
    // the others save plainly and load again.
    const redownload = useCallback(async () => {
        if (!lineupId) {
            return;
        }
        const repair = current.current.kind === "failed" && current.current.repair;
        show(saving());
        try {
            await invokeCommand("offline_save", { lineupId, origin: "card", repair });
        } catch (rejection) {
            show(failed(rejectionText(rejection), repair));
            return;
        }
        if (!repair) {
            setRetry((count) => count + 1);
        }
    }, [lineupId, show]);

    return { load, redownload };
}
