// The sample site's one template and the contents its pages show. Every text the client can translate
// is marked with its Simplified Chinese source, and the page carries the translations of its own texts,
// so that its script shows them in the language the client syncs; sample data (lineup titles, posts)
// stays as the data set has it.
import {readFileSync} from "node:fs";
import {escapeHtml} from "../../src-ui/common/ui.js";
import {contentCatalog} from "../../src-ui/content/content-data.js";
import {LANGUAGES, t} from "../../src-ui/i18n/i18n.js";
import {TEXTS} from "./site_texts.mjs";

const STYLE = readFileSync(new URL("./site.css", import.meta.url), "utf8");
const SCRIPT = readFileSync(new URL("./site_page.js", import.meta.url), "utf8");
const SOURCE_LOCALE = "zh-CN";
const SIDES = Object.freeze({ attack: "进攻", defend: "防守" });
const EMPTY_ELEMENTS = new Set(["img", "input"]);

const nameOf = (rows, id) => rows.find((row) => row.id === id)?.name ?? id;

// An element with its attributes ({name: value}, escaped here; true stands alone, false leaves the
// attribute out) and its content (markup).
function element(tag, attributes, ...content) {
    const attribute = ([name, value]) => (value === true ? ` ${name}` : ` ${name}="${escapeHtml(String(value))}"`);
    const written = Object.entries(attributes).filter(([, value]) => value !== false).map(attribute).join("");
    return EMPTY_ELEMENTS.has(tag) ? `<${tag}${written}>` : `<${tag}${written}>${content.join("")}</${tag}>`;
}

const cards = (items) => element("div", { class: "cards" }, ...items);

// The translatable texts of one page as they are marked in it.
export class PageTexts {
    #sources = new Set();

    mark(source, tag = "span", attributes = {}) {
        this.#sources.add(source);
        return element(tag, {...attributes, "data-t": source }, escapeHtml(source));
    }

    // {source: {locale: text}} of the marked texts that the catalogue translates.
    translations() {
        const found = {};
        for (const source of this.#sources) {
            const locales = LANGUAGES.map(({ id }) => id).filter((id) => id !== SOURCE_LOCALE);
            const forms = Object.fromEntries(locales.map((id) => [id, t(source, null, id)]));
            if (Object.values(forms).some((form) => form !== source)) {
                found[source] = forms;
            }
        }
        return found;
    }
}

// JSON inside a script element: nothing in it may close the element.
const scriptJson = (value) => JSON.stringify(value).replaceAll("<", "\\u003c");

function lineupCard(row, texts) {
    const agent = nameOf(contentCatalog.agents, row.agentId);
    return element("a", { class: "card", "data-lineup": row.id, href: `/maps?lineup=${row.id}` },
        element("img", { src: row.previewImage, alt: "" }), element("p", {}, escapeHtml(row.title)),
        element("p", { class: "muted" }, texts.mark(row.side), " · ", texts.mark(agent)));
}

function lineupsByMap(rows, texts) {
    return contentCatalog.maps.map((map) => [map, rows.filter((row) => row.mapId === map.id)])
        .filter(([, shown]) => shown.length > 0)
        .map(([map, shown]) => texts.mark(map.name, "h2") + cards(shown.map((row) => lineupCard(row, texts))))
        .join("");
}

function strategyCard({ strategy }, texts) {
    const side = SIDES[strategy.side] ? [" · ", texts.mark(SIDES[strategy.side])] : [];
    const map = texts.mark(nameOf(contentCatalog.maps, strategy.mapId));
    return element("div", { class: "card" }, element("strong", {}, escapeHtml(strategy.name)),
        element("p", { class: "muted" }, map, ...side), element("p", {}, escapeHtml(strategy.description)));
}

function postCard(post) {
    return element("div", { class: "card" }, element("strong", {}, escapeHtml(post.title)),
        element("p", {}, escapeHtml(post.text)), element("p", { class: "muted" }, `— ${escapeHtml(post.author)}`));
}

function crosshairCard(crosshair) {
    return element("div", { class: "card" }, element("strong", {}, escapeHtml(crosshair.name)),
        element("code", { class: "crosshair-code" }, escapeHtml(crosshair.code)));
}

// A sample target area and the trainer's saved settings, under the hint of how to leave.
function trainer(data, texts) {
    const target = element("button", { class: "target", type: "button", "aria-label": "target" });
    const arena = element("div", { class: "arena" }, texts.mark(TEXTS.arena, "p"),
        element("p", {}, texts.mark(TEXTS.hits), " ", element("output", { class: "hits" }, "0")), target.repeat(3));
    const field = (label, limits) => element(
        "label", {}, texts.mark(label), element("input", { type: "number", required: true, ...limits }));
    const settings
        = element("form", { class: "settings", "data-defaults": JSON.stringify(data.content.trainerSettings) },
            texts.mark(TEXTS.settings, "h2"), element("p", { class: "saved" }),
            field(TEXTS.dpi, { name: "dpi", min: 100, max: 3200, step: 50 }),
            field(TEXTS.sensitivity, { name: "sensitivity", min: 0.001, max: 10, step: 0.001 }),
            texts.mark(TEXTS.save, "button", { type: "submit" }));
    return texts.mark(TEXTS.exitHint, "p", { class: "exit-hint", role: "note" })
        + element("div", { class: "trainer" }, arena, settings);
}

// A link to a tool of the catalogue, with its name and description.
function toolCard(tool, texts) {
    return element("a", { class: "card", href: tool.path }, texts.mark(tool.name, "strong"),
        texts.mark(tool.description, "p", { class: "muted" }));
}

// Each group of the catalogue's tools under its name.
export function toolGroups(tools, texts) {
    return [...new Set(tools.map((tool) => tool.group))]
        .map((group) => texts.mark(group, "h2")
                + cards(tools.filter((tool) => tool.group === group).map((tool) => toolCard(tool, texts))))
        .join("");
}

// A note that the page is a sample, and the other tools of the page's group.
function note(data, texts, tool) {
    const sameGroup = (other) => tool && other.group === tool.group && other.path !== tool.path;
    const others = data.tools.filter(sameGroup).map((other) => toolCard(other, texts));
    const group = others.length > 0 ? texts.mark(TEXTS.sameGroup, "h2") + cards(others) : "";
    return cards([element("div", { class: "card" }, texts.mark(TEXTS.sampleNote, "p"))]) + group;
}

// Each content by its name: (data set, texts, the page's tool if it has one) to markup.
export const CONTENTS = Object.freeze({
    lineups: (data, texts) => element("div", {class: "lineups"},
        element("section", {class: "chosen", hidden: true}, texts.mark(TEXTS.chosen, "h2"), cards([])),
        lineupsByMap(data.lineups, texts)),
    favorites: (data, texts) => cards(
        data.lineups.filter((row) => data.favorites.includes(row.id)).map((row) => lineupCard(row, texts))),
    strategies: (data, texts) => cards(data.strategies.map((entry) => strategyCard(entry, texts))),
    posts: (data) => cards(data.content.posts.map(postCard)),
    crosshairs: (data) => cards(data.content.crosshairs.map(crosshairCard)),
    trainer,
    note,
});

// One heading and lead for each tool the page shows; the first shows unless the address's query names
// another.
function headings(tools, texts) {
    return tools
        .map(({ title, lead, query }, index) => element("section",
                 { class: "heading", "data-query": query, hidden: index > 0 }, texts.mark(title, "h1"),
                 lead ? texts.mark(lead, "p", { class: "lead" }) : ""))
        .join("");
}

// A whole page. tools: [{title, lead, query}], the first the page's own; body: the markup of its
// content; every page but the home links to the home.
export function page({tools, body, texts, kind}) {
    const home = kind === "home" ? "" : element("a", { class: "home-link", href: "/" }, "← ", texts.mark(TEXTS.home));
    return `<!doctype html>
<html lang="${SOURCE_LOCALE}" data-content="${kind}">
<head><meta charset="utf-8">${texts.mark(tools[0].title, "title")}<style>${STYLE}</style></head>
<body>
<header class="site-header-v3"><a href="/">Kavrion</a></header>
<main>
${home}
${headings(tools, texts)}
${body}
</main>
<footer class="site-footer-v3">${texts.mark(TEXTS.site)}</footer>
<script type="application/json" id="site-texts">${scriptJson(texts.translations())}</script>
<script>${SCRIPT}</script>
</body>
</html>
`;
}
