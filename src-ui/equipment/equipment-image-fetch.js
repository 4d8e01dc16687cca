// Downloads of the image library: only from the catalogue's origin, without credentials, referrer,
// cache or redirects, bounded in time and in size. The answer must come from the very address asked.
import {imageError, LIMITS} from "./equipment-image-rules.js";

const DIGITS = /^\d+$/;

async function readBounded(response, limit) {
    const declared = response.headers?.get?.("content-length");
    if (declared != null && (!DIGITS.test(declared.trim()) || Number(declared) > limit)) {
        response.body?.cancel?.().catch(() => {});
        throw imageError("IMAGE_TOO_LARGE");
    }
    if (!response.body?.getReader) {
        const bytes = new Uint8Array(await response.arrayBuffer());
        if (bytes.length > limit) {
            throw imageError("IMAGE_TOO_LARGE");
        }
        return bytes;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let total = 0;
    for (;;) {
        const { done, value } = await reader.read();
        if (done) {
            break;
        }
        total += value.length;
        if (total > limit) {
            reader.cancel().catch(() => {});
            throw imageError("IMAGE_TOO_LARGE");
        }
        chunks.push(value);
    }
    const bytes = new Uint8Array(total);
    let offset = 0;
    for (const chunk of chunks) {
        bytes.set(chunk, offset);
        offset += chunk.length;
    }
    return bytes;
}

// A fetcher bound to one origin. `aborts` holds the abort functions of the running downloads, so that
// the owner can stop them all.
export function createFetcher(fetchImpl, origin, aborts) {
    return async function fetchBytes(address, limit) {
        if (new URL(address).origin !== origin) {
            throw imageError("IMAGE_FAILED");
        }
        const controller = new AbortController();
        const abort = () => controller.abort();
        const timer = setTimeout(abort, LIMITS.networkTimeoutMs);
        aborts.add(abort);
        try {
            const response = await fetchImpl(address, {
                method: "GET",
                credentials: "omit",
                redirect: "error",
                referrerPolicy: "no-referrer",
                cache: "no-store",
                signal: controller.signal,
            });
            if (!response?.ok || response.redirected || response.url !== address) {
                throw imageError("IMAGE_FAILED");
            }
            return await readBounded(response, limit);
        } finally {
            clearTimeout(timer);
            aborts.delete(abort);
        }
    };
}
