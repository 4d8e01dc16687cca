// The demo's official site, made when the test service loads the data set: node sample_site.mjs
// DATA_SET_FOLDER prints {"pages": {path: HTML}, "notFound": HTML}. There is a page for every address
// the client can open, read from the client's own tables so that the two never part: each tool of the
// catalogue, each path of the workspace table, and the site's home. Tools that share a path share a
// page, which shows the tool that its address's query names.
import "./bare_window.mjs";
import "../../src-ui/i18n/i18n-shell-messages.js";
import "../../src-ui/i18n/i18n-workbench-messages.js";
import "../../src-ui/i18n/i18n-catalog-messages.js";
import {readFileSync} from "node:fs";
import path from "node:path";
import {tools} from "../../src-ui/frame/catalog.js";
import {FULL_TRAINING, WORKSPACE_ROUTES} from "../../src-ui/workspace/workspace-table.js";
import {TEXTS} from "./site_texts.mjs";
import {CONTENTS, PageTexts, page, toolGroups} from "./site_markup.mjs";

// What a tool's page shows beneath its name and description, by the tool's id. The tools of the
// training workspace show the trainer; every other tool a note.
const TOOL_CONTENTS = Object.freeze({
    maps: "lineups",
    lineups: "lineups",
    game: "lineups",
    "next-round": "lineups",
    ranking: "lineups",
    favorites: "favorites",
    tactics: "strategies",
    playbook: "strategies",
    creator: "strategies",
    "community-tactics": "strategies",
    community: "posts",
    crosshairs: "crosshairs",
});
// The titles of the workspace table's paths that no tool of the catalogue opens.
const PATH_TITLES = Object.freeze({ "/users": TEXTS.players, "/agents": TEXTS.agents });

const withoutTrailingSlashes = (pathname) => pathname.replace(/\/+$/, "") || "/";
const isBelow = (pathname, root) => pathname === root || pathname.startsWith(`${root}/`);
const training = WORKSPACE_ROUTES.find((route) => route.id === FULL_TRAINING);
const isTrainer
    = (pathname) => training.exact.includes(pathname) || training.prefixes.some((root) => isBelow(pathname, root));

function readData(folder) {
    const read = (name) => JSON.parse(readFileSync(path.join(folder, name), "utf8"));
    return {
        lineups: read("catalog.json").lineups,
        strategies: read("strategies.json").strategies,
        favorites: read("favorites.json").ids,
        content: read("site/sample_content.json"),
        tools,
    };
}

// The site's pages by their path without trailing slashes: the spellings they are served at and
// the tools they show.
function plannedPages() {
    const pages = new Map();
    const at = (spelling) => {
        const key = withoutTrailingSlashes(spelling);
        if (!pages.has(key)) {
            pages.set(key, { spellings: new Set(), tools: [] });
        }
        const found = pages.get(key);
        found.spellings.add(spelling);
        return found;
    };
    for (const tool of tools) {
        const [pathname, query = ""] = tool.path.split("?");
        at(pathname).tools.push({ tool, query });
    }
    for (const route of WORKSPACE_ROUTES) {
        [...route.prefixes, ...route.exact].forEach(at);
    }
    return pages;
}

// shown: the tools of the page with the query that names each.
function toolPage(pathname, shown, data) {
    const texts = new PageTexts();
    const tool = shown[0]?.tool;
    const kind = isTrainer(pathname) ? "trainer" : (TOOL_CONTENTS[tool?.id] ?? "note");
    const heads = shown.map(({ tool: each, query }) => ({ title: each.name, lead: each.description, query }));
    if (heads.length === 0) {
        heads.push({ title: PATH_TITLES[pathname] ?? TEXTS.page, lead: "", query: "" });
    }
    return page({ tools: heads, body: CONTENTS[kind](data, texts, tool), texts, kind });
}

function homePage() {
    const texts = new PageTexts();
    const heads = [{ title: TEXTS.site, lead: TEXTS.siteLead, query: "" }];
    return page({ tools: heads, body: toolGroups(tools, texts), texts, kind: "home" });
}

function missingPage() {
    const texts = new PageTexts();
    return page({
        tools: [{ title: TEXTS.missingTitle, lead: TEXTS.missingLead, query: "" }],
        body: "",
        texts,
        kind: "missing"
    });
}

const data = readData(process.argv[2]);
const written = {
    "/": homePage()
};
for (const [pathname, { spellings, tools: shown }] of plannedPages()) {
    const html = toolPage(pathname, shown, data);
    for (const spelling of spellings) {
        written[spelling] = html;
    }
}
process.stdout.write(JSON.stringify({ pages: written, notFound: missingPage() }));
