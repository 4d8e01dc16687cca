// A window for one browser preview: the jsdom page's storage, an address of the test's choice and a
// record of the browser windows the preview opens.
import {dom} from "./dom.js";

export function previewWindow(address = "https://oriel.localhost/mini/index.html") {
    const opened = [];
    return {
        opened,
        localStorage: dom.window.localStorage,
        location: new URL(address),
        open: (...args) => opened.push(args),
    };
}

// A fetch that answers each address from a table of { status, body } (404 when not listed) and
// records every request.
export function tableFetch(table) {
    const requests = [];
    const fetch = async (address, init) => {
        requests.push({ address: String(address), init });
        const answer = table[String(address)];
        if (answer instanceof Error) {
            throw answer;
        }
        const {status = 200, body = null} = answer ?? { status: 404 };
        return {
            status,
            ok: status >= 200 && status < 300,
            json: async () => body,
            arrayBuffer: async () => new TextEncoder().encode(JSON.stringify(body)).buffer,
        };
    };
    return { fetch, requests };
}
