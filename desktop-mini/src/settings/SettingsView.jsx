import {useEffect, useRef, useState} from "react";
import {CARD_KEYS} from "../card/card-keys.js";
import {BrandMark} from "../look/BrandMark.jsx";
import {Icon} from "../look/Icon.jsx";
import {OfflineSettings} from "../offline/OfflineSettings.jsx";
import {OpacitySlider} from "./OpacitySlider.jsx";
import {useRecorder} from "./use-recorder.js";

export const SAVED_HINT = "设置已保存";
const SWITCHES = [
    ["autostart", "开机启动", "登录 Windows 后自动运行"],
    ["ballVisible", "显示悬浮球", "关闭后仍可使用快捷键唤起"],
    ["snapToEdge", "自动贴边", "拖动松开后贴近屏幕边缘"],
];
const SIZES = [["small", "小"], ["medium", "标准"], ["large", "大"]];

const spaced = (hotkey) => hotkey.split("+").join(" + ");

// Whether a saved patch earns the "saved" hint: never for the shortcut (the recorder shows it), and
// for autostart only when the entry could really be written.
function savedHint(patch, reply) {
    if (Object.hasOwn(patch, "hotkey")) {
        return false;
    }
    return !Object.hasOwn(patch, "autostart") || !reply?.autostartError;
}

function Switch({label, note, on, disabled, onFlip}) {
    return (
        <div className="settings-row">
            <span>
                {label}
                <small>{note}</small>
            </span>
            <button type="button" role="switch" aria-checked={on} aria-label={label} className="switch" disabled={disabled} onClick={onFlip}>
                <span className="switch-knob" />
            </button>
        </div>
    );
}

// The assistant's preferences inside the panel: each change is saved on its own, and the native
// side answers with the state that now holds.
export function SettingsView({mini, card, view, prefs, onPrefs, favoriteIds}) {
    const {settings, hotkeyError, autostartError} = mini.state;
    const [busy, setBusy] = useState(false);
    const busyNow = useRef(false);
    const [hint, setHint] = useState("");
    const [shownHotkey, setShownHotkey] = useState(settings.hotkey);

    const save = async (patch) => {
        busyNow.current = true;
        setBusy(true);
        const {ok, reply} = await mini.call("mini_update_settings", { patch });
        busyNow.current = false;
        setBusy(false);
        if (ok && savedHint(patch, reply)) {
            setHint(SAVED_HINT);
        }
        return ok;
    };
    const flip = (key) => {
        if (!busyNow.current) {
            save({ [key]: !settings[key] });
        }
    };
    const recorder = useRecorder({ action: mini.action, save, savedHotkey: settings.hotkey, setShown: setShownHotkey, setHint });
    useEffect(() => {
        if (!busy) {
            setShownHotkey(settings.hotkey);
        }
    }, [busy, settings.hotkey]);

    let recorderText = spaced(shownHotkey);
    if (recorder.pressed) {
        recorderText = "松开按键以完成";
    } else if (recorder.recording) {
        recorderText = "请按组合键";
    }
    const error = hotkeyError || autostartError;

    return (
        <section className="settings-view panel-view" aria-label="偏好设置">
            <div className="settings-top">
                <button type="button" className="text-button" onClick={() => mini.action("mini_open_panel", { view: "home" })}>
                    <Icon name="back" size={15} />返回速查
                </button>
                <h2>偏好设置</h2>
            </div>
            <div className="settings-body">
                <section className="settings-group" aria-label="随时在手边">
                    <h3>随时在手边</h3>
                    {SWITCHES.map(([key, label, note]) => (
                        <Switch key={key} label={label} note={note} on={settings[key]} disabled={busy} onFlip={() => flip(key)} />
                    ))}
                </section>
                <section className="settings-group" aria-label="悬浮球外观">
                    <h3>悬浮球外观</h3>
                    <div className="size-buttons" role="group" aria-label="悬浮球大小">
                        {SIZES.map(([size, label]) => (
                            <button
                                key={size}
                                type="button"
                                aria-pressed={settings.ballSize === size}
                                disabled={busy}
                                onClick={() => !busyNow.current && save({ ballSize: size })}
                            >
                                {label}
                            </button>
                        ))}
                    </div>
                    <OpacitySlider opacity={settings.opacity} onSave={(opacity) => save({ opacity })} />
                </section>
                <section className="settings-group" aria-label="快捷键">
                    <h3>快捷键</h3>
                    <div className="settings-row">
                        <span>
                            展开 / 收起面板
                            <small>{recorder.recording ? "按下新组合键，Esc 取消" : "点击右侧，录入新的组合键"}</small>
                        </span>
                        <button
                            type="button"
                            className={`recorder${recorder.recording ? " is-recording" : ""}`}
                            aria-label="修改展开与收起快捷键"
                            disabled={busy && !recorder.recording}
                            onClick={recorder.start}
                            onKeyDown={recorder.onKeyDown}
                            onKeyUp={recorder.onKeyUp}
                            onBlur={recorder.stop}
                        >
                            {recorderText}
                        </button>
                    </div>
                    <div className="settings-row">
                        <span>
                            副屏卡翻页
                            <small className={card.keysError ? "is-warning" : ""}>{card.keysError || "只在副屏点位卡显示时占用"}</small>
                        </span>
                        <select aria-label="副屏点位卡翻页快捷键" value={card.keys} onChange={(event) => mini.action("mini_card_set_keys", { keys: event.target.value })}>
                            {CARD_KEYS.map(([keys, label]) => <option key={keys} value={keys}>{label}</option>)}
                        </select>
                    </div>
                </section>
                {error && <p className="settings-error" role="alert">{error}</p>}
                <OfflineSettings view={view} prefs={prefs} onPrefs={onPrefs} favoriteIds={favoriteIds} action={mini.action} />
                <p className="settings-status" role="status">{hint || "设置保存在本机，随时可以调整。"}</p>
            </div>
            <footer className="settings-footer">
                <BrandMark />
                <span>Kavrion · 点位速查</span>
                <span className="settings-footer-note">桌面助手</span>
            </footer>
        </section>
    );
}
