import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {test} from "node:test";

import {brand, icon} from "../../src-ui/common/icons.js";

import {checkPathData} from "./support/svg-path.js";

const SVG_NS = "http://www.w3.org/2000/svg";
const NAMES = [
    "activity",
    "home",
    "map",
    "layers",
    "target",
    "focus",
    "users",
    "bookmark",
    "grid",
    "search",
    "arrow",
    "upRight",
    "left",
    "right",
    "down",
    "close",
    "minus",
    "maximize",
    "sun",
    "moon",
    "settings",
    "user",
    "clock",
    "play",
    "pause",
    "shield",
    "keyboard",
    "check",
    "refresh",
    "trophy",
    "folder",
    "help",
    "wifi",
    "menu",
    "language",
    "edit",
    "image",
    "mouse",
    "cursor",
    "copy",
    "swap",
    "monitor",
    "eye",
    "eyeOff",
    "capsLock",
    "alert",
];

function parse(markup) {
    const host = dom.window.document.createElement("div");
    host.innerHTML = markup;
    assert.equal(host.childElementCount, 1);
    return host.firstElementChild;
}

// Well-formed as XML too, so nothing relies on the HTML parser's error recovery.
function assertWellFormed(markup) {
    const xml = markup.replace("<svg ", `<svg xmlns="${SVG_NS}" `);
    const parsed = new dom.window.DOMParser().parseFromString(xml, "image/svg+xml");
    assert.equal(parsed.getElementsByTagName("parsererror").length, 0, markup);
}

function assertShapesInBox(svg, width, height, name) {
    for (const shape of svg.children) {
        assert.equal(shape.namespaceURI, SVG_NS, name);
        assert.ok(["path", "rect", "circle"].includes(shape.localName), `${name}: ${shape.localName}`);
        assert.equal(shape.hasAttribute("fill"), false, name);
        if (shape.localName === "path") {
            checkPathData(shape.getAttribute("d"), width, height, name);
        }
        for (const [attribute, limit] of [["x", width], ["cx", width], ["y", height], ["cy", height]]) {
            if (shape.hasAttribute(attribute)) {
                const value = Number(shape.getAttribute(attribute));
                assert.ok(value >= 0 && value <= limit, `${name}: ${attribute}`);
            }
        }
    }
}

test("every icon is a stroked SVG on the 24 × 24 grid with its own drawing", () => {
    const drawings = new Set();
    for (const name of NAMES) {
        const markup = icon(name);
        assertWellFormed(markup);
        const svg = parse(markup);
        assert.equal(svg.namespaceURI, SVG_NS);
        assert.deepEqual(
            Object.fromEntries([...svg.attributes].map((a) => [a.name, a.value])),
            {
                class: "icon ",
                width: "20",
                height: "20",
                viewBox: "0 0 24 24",
                fill: "none",
                stroke: "currentColor",
                "stroke-width": "1.65",
                "stroke-linecap": "round",
                "stroke-linejoin": "round",
                "aria-hidden": "true",
                focusable: "false",
            },
            name,
        );
        assert.ok(svg.childElementCount > 0, name);
        assertShapesInBox(svg, 24, 24, name);
        drawings.add(svg.innerHTML);
    }
    assert.equal(drawings.size, NAMES.length);
});

test("an unknown name draws the grid icon", () => {
    const grid = parse(icon("grid")).innerHTML;
    for (const name of ["nope", "toString", "__proto__", "constructor", undefined, `<script>`]) {
        assert.equal(parse(icon(name)).innerHTML, grid, String(name));
    }
});

test("the extra class follows the icon class", () => {
    assert.equal(parse(icon("search", "small")).getAttribute("class"), "icon small");
    assert.ok(icon("close", "tab-close").startsWith('<svg class="icon tab-close" '));
});

test("the brand mark is two filled parts in a 224 × 248 box", () => {
    assertWellFormed(brand);
    const svg = parse(brand);
    assert.equal(svg.getAttribute("class"), "brand-mark");
    assert.equal(svg.getAttribute("viewBox"), "0 0 224 248");
    assert.equal(svg.getAttribute("aria-hidden"), "true");
    assert.equal(svg.querySelectorAll("path").length, 2);
    assert.equal(svg.childElementCount, 2);
    assertShapesInBox(svg, 224, 248, "brand");
});
