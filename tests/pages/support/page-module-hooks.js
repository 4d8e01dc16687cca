// Module resolution of the page tests (registered by register-hooks.js):
// - a file under src-ui/ that the generated folder also holds resolves to the generated one;
// - the localisation module imported by a module loaded with the query "record-messages" resolves to
//   the recording stub, so a test can read the exact table one message catalogue registers.
import {existsSync} from "node:fs";
import {fileURLToPath} from "node:url";

let folders;

export function initialize(data) {
    folders = data;
}

function relativeFileUrl(specifier) {
    return /^(\.{1,2}\/|\/|file:)/.test(specifier);
}

function overlaid(url) {
    if (!url.href.startsWith(folders.sourceUrl)) {
        return null;
    }
    const relative = url.pathname.slice(new URL(folders.sourceUrl).pathname.length);
    const candidate = new URL(relative + url.search, folders.generatedUrl);
    if (existsSync(fileURLToPath(candidate))) {
        return candidate.href;
    }
    return null;
}

export async function resolve(specifier, context, nextResolve) {
    if (relativeFileUrl(specifier) && context.parentURL) {
        const parent = new URL(context.parentURL);
        const wanted = new URL(specifier, parent);
        if (wanted.href === folders.localisationUrl && parent.searchParams.has("record-messages")) {
            return { url: folders.recorderUrl, shortCircuit: true };
        }
        const target = overlaid(wanted);
        if (target) {
            return { url: target, shortCircuit: true };
        }
    }
    return nextResolve(specifier, context);
}
