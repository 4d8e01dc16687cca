import {useCallback, useEffect, useRef, useState} from "react";
import {isNative} from "../bridge.js";
import {readCombination} from "./hotkey.js";

// Recording a new summon shortcut. The native side suspends the current one while recording. A
// combination is saved once, on its first key down; recording ends when that key is released and
// the save has finished, at once on Escape, or when the recorder or the window loses focus.
export function useRecorder({action, save, savedHotkey, setShown, setHint}) {
    const [recording, setRecording] = useState(false);
    const [pressed, setPressed] = useState(false);
    const active = useRef(false);
    const token = useRef(0);
    const pending = useRef(null);
    const saved = useRef(savedHotkey);
    saved.current = savedHotkey;

    const stop = useCallback(() => {
        token.current += 1;
        pending.current = null;
        setPressed(false);
        setRecording(false);
        if (active.current) {
            active.current = false;
            if (isNative) {
                action("mini_set_shortcut_recording", { recording: false });
            }
        }
    }, [action]);

    const start = useCallback(async () => {
        if (active.current) {
            return;
        }
        const mine = ++token.current;
        active.current = true;
        setHint("");
        const ok = isNative ? await action("mini_set_shortcut_recording", { recording: true }) : true;
        if (token.current === mine) {
            if (ok) {
                setRecording(true);
            } else {
                active.current = false;
            }
        }
    }, [action, setHint]);

    const onKeyDown = async (event) => {
        if (!recording) {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        if (event.key === "Escape") {
            stop();
            setShown(saved.current);
            return;
        }
        const read = pending.current ? { ignore: true } : readCombination(event);
        if (read.ignore) {
            return;
        }
        if (read.hint) {
            setHint(read.hint);
            return;
        }
        const record = { code: event.code, released: false, saving: true };
        pending.current = record;
        setPressed(true);
        setShown(read.combination);
        if (!(await save({ hotkey: read.combination }))) {
            setShown(saved.current);
        }
        record.saving = false;
        if (pending.current === record && record.released) {
            stop();
        }
    };

    const onKeyUp = (event) => {
        const record = pending.current;
        if (!record || record.code !== event.code) {
            return;
        }
        event.preventDefault();
        event.stopPropagation();
        record.released = true;
        if (!record.saving) {
            stop();
        }
    };

    useEffect(() => {
        window.addEventListener("blur", stop);
        return () => {
            window.removeEventListener("blur", stop);
            stop();
        };
    }, [stop]);

    return { recording, pressed, start, stop, onKeyDown, onKeyUp };
}
