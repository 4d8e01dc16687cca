// The built assistant page in chromium: each request is answered by the first of the test's replies
// that matches it, else from the build's output under /mini/, else with 404. No server, no network.
import {readFile} from "node:fs/promises";
import path from "node:path";
import {fileURLToPath} from "node:url";

const root = fileURLToPath(new URL("../../../", import.meta.url));
const built = path.join(root, "src-ui/mini/");
const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".css": "text/css"
};

// The picture the tests give for every lineup image.
const PICTURE = path.join(root, "src-ui/assets/valorant/maps/split-map.png");

async function builtFile(route, pathname) {
    const file = pathname.startsWith("/mini/") ? path.join(built, pathname.slice("/mini/".length)) : null;
    const body = file && !file.includes("..") ? await readFile(file).catch(() => null) : null;
    return body ? route.fulfill({ contentType: TYPES[path.extname(file)], body })
                : route.fulfill({ status: 404, body: "" });
}

/**
 * Routes every request of `page`. A reply: `matches` (the request's URL) → boolean, its content type
 * and `body` (bytes, a text, or an async function giving either).
 * @param {import("playwright-core").Page} page
 * @param {{matches: (url: URL) => boolean, contentType: string, body: unknown}[]} replies
 */
export function serveMiniBundle(page, replies = []) {
    return page.route("**/*", async (route) => {
        const url = new URL(route.request().url());
        const reply = replies.find((candidate) => candidate.matches(url));
        if (!reply) {
            return builtFile(route, url.pathname);
        }
        const body = typeof reply.body === "function" ? await reply.body() : reply.body;
        return route.fulfill({ contentType: reply.contentType, body });
    });
}

// A reply with the test picture for the requests `matches` accepts.
export function pictureReply(matches) {
    return { matches, contentType: "image/png", body: () => readFile(PICTURE) };
}
