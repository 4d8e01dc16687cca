// How the panel reaches the service's public lineup data: through the client's native fetch, or, in
// the browser preview, from the page's own origin.
import {invokeCommand, isNative} from "../bridge.js";

export const CANCELLED_TEXT = "请求已取消";

// The failure every caller ignores: the request was cancelled, not failed.
export function cancellation() {
    const error = new Error(CANCELLED_TEXT);
    error.name = "AbortError";
    return error;
}

export const isCancellation = (error) => error?.name === "AbortError";

function failure(text, status) {
    const error = new Error(typeof text === "string" && text !== "" ? text : String(text));
    if (status !== undefined) {
        error.status = status;
    }
    return error;
}

async function nativeFetch(path) {
    try {
        return await invokeCommand("fetch_public_json", { path });
    } catch (rejection) {
        throw rejection === CANCELLED_TEXT ? cancellation() : failure(rejection?.message ?? rejection);
    }
}

async function browserFetch(path, signal) {
    const response = await window.fetch(new URL(path, window.location.origin), {
        credentials: "omit",
        headers: { accept: "application/json" },
        signal,
    });
    if (!response.ok) {
        throw failure(`status ${response.status}`, response.status);
    }
    return response.json();
}

export const publicFetch = isNative ? nativeFetch : browserFetch;

// Ends every native public fetch; the browser preview has none to end.
export function cancelPublicRequests() {
    if (isNative) {
        invokeCommand("cancel_public_requests").catch(() => {});
    }
}
