import {useEffect, useRef, useState} from "react";
import {sizeText} from "./offline-format.js";
import {favoritesToSave, pinnedEntries} from "./offline-view.js";
import {writeOfflinePrefs} from "./offline-prefs.js";

export const CLEAR_CONFIRM_MS = 4000;

// Saves the favourites one after another, stopping at the first failure.
export async function saveAllFavorites(ids, action) {
    for (const lineupId of ids) {
        if (!(await action("offline_save", { lineupId, origin: "favorite" }))) {
            return;
        }
    }
}

function ClearButton({disabled, action}) {
    const [confirming, setConfirming] = useState(false);
    const timer = useRef(null);
    useEffect(() => () => clearTimeout(timer.current), []);
    const click = () => {
        if (confirming) {
            clearTimeout(timer.current);
            setConfirming(false);
            action("offline_clear");
            return;
        }
        setConfirming(true);
        timer.current = setTimeout(() => setConfirming(false), CLEAR_CONFIRM_MS);
    };
    return (
        <button type="button" className={`offline-clear${confirming ? " is-confirming" : ""}`} disabled={disabled} onClick={click}>
            {confirming ? "再点一次清空" : "清空"}
        </button>
    );
}

function Progress({status, action}) {
    const {active, queue} = status;
    if (!active && queue.length === 0) {
        return null;
    }
    return (
        <div className="offline-progress">
            <p>{active ? `正在保存 ${active.done} / ${active.total || "…"}` : "等待保存"}</p>
            <p className="offline-note">{queue.length > 0 ? `还有 ${queue.length} 个点位排队` : "一次只下载一个，不和游戏抢网速"}</p>
            <button type="button" onClick={() => action("offline_cancel")}>取消</button>
        </div>
    );
}

// The "离线点位" group of the settings view.
export function OfflineSettings({view, prefs, onPrefs, favoriteIds, action}) {
    const {status} = view;
    if (!status.available) {
        return (
            <section className="offline-settings" aria-label="离线点位">
                <h2>离线点位</h2>
                <p className="offline-note">这台电脑的离线目录暂时不可用，点位仍可联网查看。</p>
            </section>
        );
    }
    const pinned = pinnedEntries(status).length;
    const used = status.limitBytes > 0 ? Math.min(1, status.totalBytes / status.limitBytes) : 0;
    const toSave = favoritesToSave(status, favoriteIds);
    const flip = () => {
        const next = { autoFavorites: !prefs.autoFavorites };
        writeOfflinePrefs(next);
        onPrefs(next);
    };
    return (
        <section className="offline-settings" aria-label="离线点位">
            <h2>离线点位</h2>
            <label className="offline-switch">
                <span>
                    收藏时保存到本机
                    <small className="offline-note">收藏的点位断网也能打开，取消收藏时一并删除</small>
                </span>
                <input type="checkbox" role="switch" checked={prefs.autoFavorites} onChange={flip} />
            </label>
            <div className="offline-usage">
                <p>
                    {`${pinned} 个点位`}
                    <span>{`${sizeText(status.totalBytes)} / ${sizeText(status.limitBytes)}`}</span>
                </p>
                <div className="offline-bar"><span style={{ width: `${used * 100}%` }} /></div>
            </div>
            <Progress status={status} action={action} />
            <div className="offline-actions">
                <button type="button" disabled={toSave.length === 0} onClick={() => saveAllFavorites(toSave, action)}>
                    {toSave.length === 0 ? "收藏都已保存" : `保存全部收藏（${toSave.length}）`}
                </button>
                <ClearButton disabled={status.entries.length === 0} action={action} />
            </div>
        </section>
    );
}
