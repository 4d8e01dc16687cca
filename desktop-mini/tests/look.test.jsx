// The shared drawings: every line icon the pages name, on one grid and with one stroke.
import "./support/dom.js";
import assert from "node:assert/strict";
import {afterEach, test} from "node:test";
import {cleanup, render} from "@testing-library/react";
import {Icon} from "../src/look/Icon.jsx";
import {ICONS} from "../src/look/icons.js";

const NAMES = [
    "search", "close", "settings", "chevron", "back", "arrow", "external", "star", "clock", "map", "agent", "ability", "refresh",
    "wifi", "target", "check", "play", "expand", "keyboard", "image", "grip", "minus", "download", "monitor", "trash",
];

afterEach(cleanup);

test("every icon is a 24-unit line drawing, 18 pixels unless sized", () => {
    assert.deepEqual(Object.keys(ICONS).sort(), [...NAMES].sort());
    for (const name of NAMES) {
        const {container} = render(<Icon name={name} size={name === "close" ? 12 : undefined} />);
        const svg = container.querySelector("svg");
        const size = name === "close" ? "12" : "18";
        assert.deepEqual(
            ["viewBox", "width", "height", "fill", "stroke", "stroke-width", "stroke-linecap", "stroke-linejoin", "aria-hidden"].map((key) => svg.getAttribute(key)),
            ["0 0 24 24", size, size, "none", "currentColor", "1.65", "round", "round", "true"],
            name,
        );
        assert.ok(svg.children.length > 0, name);
        cleanup();
    }
});
