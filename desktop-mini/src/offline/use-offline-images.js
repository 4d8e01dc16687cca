import {useEffect, useRef, useState} from "react";
import {invokeCommand} from "../bridge.js";
import {sniffImageType} from "./offline-format.js";
import {PREVIEW_IMAGE} from "./steps-offline.js";

export const IMAGE_FAILED = Object.freeze({ failed: true });

// The stored images of one copy as object addresses, keyed by their offline index ({ url } or
// IMAGE_FAILED). They are read one at a time from the start position onwards, wrapping round, so
// the step on screen comes first; every address is released when the copy changes or the
// component goes.
export function useOfflineImages(entryId, indexes, savedAt, start = 0) {
    const [images, setImages] = useState({});
    const startAt = useRef(start);
    startAt.current = start;
    const key = indexes.join(",");

    useEffect(() => {
        setImages({});
        if (!entryId || indexes.length === 0) {
            return undefined;
        }
        let stopped = false;
        const made = [];
        const first = Math.min(Math.max(0, startAt.current), indexes.length - 1);
        const order = [...indexes.slice(first), ...indexes.slice(0, first)];
        (async () => {
            for (const index of order) {
                let image;
                try {
                    const bytes = await invokeCommand("offline_read_image", {
                        lineupId: entryId,
                        index: index === PREVIEW_IMAGE ? null : index,
                    });
                    if (stopped) {
                        return;
                    }
                    if (typeof bytes?.byteLength !== "number") {
                        throw new Error("not bytes");
                    }
                    const url = URL.createObjectURL(new Blob([bytes], { type: sniffImageType(bytes) }));
                    made.push(url);
                    image = { url };
                } catch {
                    image = IMAGE_FAILED;
                }
                if (stopped) {
                    return;
                }
                setImages((shown) => ({ ...shown, [index]: image }));
            }
        })();
        return () => {
            stopped = true;
            made.forEach((url) => URL.revokeObjectURL(url));
        };
        // The list is compared by its text: a new array with the same indexes is the same copy.
    }, [entryId, key, savedAt]);

    return images;
}
