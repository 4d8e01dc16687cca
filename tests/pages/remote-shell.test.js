// The page adapter of the workspace views, run in jsdom pages of the official site: the copy the
// build packs, with the configured hosts written in.
import assert from "node:assert/strict";
import {readFileSync} from "node:fs";
import path from "node:path";
import {test} from "node:test";
import {JSDOM} from "jsdom";

import {LEGACY_WWW_HOST, PRIMARY_HOST} from "../../src-ui/deployment.js";

const generated = process.env.KAVRION_GENERATED_UI || path.resolve("build/test/generated/src-ui");
const adapter = readFileSync(path.join(generated, "workspace/remote-shell.js"), "utf8");
const ORIGIN = `https://${PRIMARY_HOST}`;

const PAGE = `<!doctype html><html><head></head><body>
<header class="site-header-v3">site</header>
<a id="maps" href="/maps/haven">haven</a>
<a id="tactics" href="/tactics/doc/1">board</a>
<a id="login" href="/login?returnTo=/maps">sign in</a>
<a id="root" href="/">home</a>
<a id="download" href="/tactics/export" download>export</a>
<a id="broken" href="https://[">broken</a>
<a id="outside" href="https://example.com/maps"><span id="inner">outside</span></a>
</body></html>`;

// A page at url with the adapter run as a view runs it; full navigations are recorded, not made.
// frame: the adapter runs as in a sub-frame.
function load(url, {workspace, frame = false} = {}) {
    const dom = new JSDOM(PAGE, {url, runScripts: "outside-only", pretendToBeVisual: true});
    const window = dom.window;
    const navigations = [];
    if (workspace) {
        window.eval(`Object.defineProperty(window,'__KAVRION_WORKSPACE_ID__',{value:${JSON.stringify(workspace)},writable:false,configurable:false});`);
    }
    // jsdom's location cannot be replaced, so the adapter sees the window through a view whose
    // location records assignments.
    const location = {
        get href() {
            return window.location.href;
        },
        get origin() {
            return window.location.origin;
        },
        get pathname() {
            return window.location.pathname;
        },
        assign: (href) => navigations.push(href),
    };
    const view = new Proxy(window, {
        get(target, key) {
            if (key === "location") {
                return location;
            }
            if (key === "top") {
                return frame ? target : view;
            }
            const value = Reflect.get(target, key);
            return typeof value === "function" && !/^[A-Z]/.test(String(key)) ? value.bind(target) : value;
        },
        set: (target, key, value) => Reflect.set(target, key, value),
    });
    new window.Function("window", adapter)(view);
    return {window, navigations};
}

function click(page, id) {
    let reachedPage = false;
    page.window.document.addEventListener("click", () => {
        reachedPage = true;
    });
    const element = page.window.document.getElementById(id);
    const followed = element.dispatchEvent(new page.window.MouseEvent("click", {bubbles: true, cancelable: true}));
    return {followed, reachedPage};
}

test("links that leave the workspace become full navigations", () => {
    const cases = [
        ["maps", "full-maps", []],
        ["tactics", "full-maps", [`${ORIGIN}/tactics/doc/1`]],
        ["login", "full-maps", [`${ORIGIN}/login?returnTo=/maps`]],
        ["root", "full-maps", [`${ORIGIN}/`]],
        ["download", "full-maps", []],
        ["broken", "full-maps", []],
        ["inner", "full-maps", ["https://example.com/maps"]],
        ["tactics", "full-tactics", []],
        // Without the global the page's own path names the workspace.
        ["tactics", undefined, [`${ORIGIN}/tactics/doc/1`]],
        ["maps", undefined, []],
    ];
    for (const [id, workspace, expected] of cases) {
        const page = load(`${ORIGIN}/maps/ascent`, {workspace});
        const {followed, reachedPage} = click(page, id);
        const name = `${id} in ${workspace}`;
        assert.deepEqual(page.navigations, expected, name);
        assert.equal(followed, expected.length === 0, name);
        assert.equal(reachedPage, expected.length === 0, name);
    }
});

test("the adapter's workspaces of site paths are those of the shared route cases", () => {
    const cases = JSON.parse(readFileSync(new URL("./workspace-routes-cases.json", import.meta.url), "utf8"))
        .filter((c) => typeof c.link === "string" && c.link.startsWith("/") && c.officialPath !== null);
    assert.ok(cases.length > 20);
    for (const c of cases) {
        // From a page of the case's workspace (or of another one), client-side routing to the path
        // stays in the page only when the path belongs to that workspace.
        const page = load(`${ORIGIN}/maps`, {workspace: c.workspace ?? "full-maps"});
        page.window.history.pushState(null, "", c.link);
        assert.equal(page.navigations.length, c.workspace === null ? 1 : 0, c.name);
    }
});

test("client-side routing to another workspace becomes a full navigation", () => {
    const page = load(`${ORIGIN}/maps`, {workspace: "full-maps"});
    const {history, location} = page.window;
    history.pushState({step: 1}, "");
    assert.deepEqual(history.state, {step: 1});
    history.pushState({step: 2}, "", "/maps/bind?agent=sage");
    assert.equal(location.pathname + location.search, "/maps/bind?agent=sage");
    history.replaceState(null, "", "/tactics");
    history.pushState(null, "", "/login");
    assert.deepEqual(page.navigations, [`${ORIGIN}/tactics`, `${ORIGIN}/login`]);
    assert.equal(location.pathname, "/maps/bind");
});

test("the saved map choice moves into the address without a new history entry", () => {
    const cases = [
        ["/maps?map=ascent&x=1", "bind", "/maps?x=1&mapId=bind"],
        ["/maps?mapId=ascent", "lotus-2", "/maps?mapId=lotus-2"],
        ["/maps?map=ascent", "2fort", "/maps?map=ascent"],
        ["/maps?map=ascent", "Bind", "/maps?map=ascent"],
        ["/maps/ascent?map=ascent", "bind", "/maps/ascent?map=ascent"],
    ];
    for (const [address, mapId, expected] of cases) {
        const page = load(`${ORIGIN}${address}`, {workspace: "full-maps"});
        const {history, localStorage, sessionStorage, location} = page.window;
        const entries = history.length;
        const state = {kept: true};
        history.replaceState(state, "");
        sessionStorage.setItem("kavrion-lineup-preferences-v1", JSON.stringify({mapId: "split"}));
        assert.equal(localStorage.setItem("kavrion-lineup-preferences-v1", JSON.stringify({mapId})), undefined);
        assert.equal(location.pathname + location.search, expected, `${address} ${mapId}`);
        assert.equal(localStorage.getItem("kavrion-lineup-preferences-v1"), JSON.stringify({mapId}));
        assert.equal(history.length, entries);
        assert.deepEqual(history.state, state);
    }
    const notJson = load(`${ORIGIN}/maps?map=ascent`, {workspace: "full-maps"});
    notJson.window.localStorage.setItem("kavrion-lineup-preferences-v1", "{");
    assert.equal(notJson.window.location.search, "?map=ascent");
});

test("the page is marked and styled once, its header hidden", () => {
    const page = load(`${ORIGIN}/maps`, {workspace: "full-maps"});
    const {document} = page.window;
    assert.ok(document.documentElement.classList.contains("kavrion-client"));
    const styles = document.querySelectorAll("#kavrion-client-style");
    assert.equal(styles.length, 1);
    assert.equal(styles[0].parentElement, document.head);
    const sheet = styles[0].textContent;
    assert.match(sheet, /html\.kavrion-client \.site-header-v3,[^{]*\{display:none!important\}/);
    for (const rule of sheet.split("\n")) {
        const selectors = rule.replace(/^@media[^{]*\{/, "").split("{")[0].split(",");
        assert.ok(selectors.every((selector) => selector.startsWith("html.kavrion-client")), rule);
    }
});

test("nothing happens off the official https origins or in a frame", () => {
    const cases = [
        [`${ORIGIN}:8443/maps`, {}],
        [`http://${PRIMARY_HOST}/maps`, {}],
        ["https://example.com/maps", {}],
        [`${ORIGIN}/maps`, {frame: true}],
    ];
    for (const [url, options] of cases) {
        const page = load(url, {workspace: "full-maps", ...options});
        assert.equal(page.window.document.documentElement.className, "", url);
        assert.equal(page.window.document.getElementById("kavrion-client-style"), null, url);
        assert.equal(click(page, "tactics").followed, true, url);
        assert.deepEqual(page.navigations, [], url);
    }
    // The www form of the legacy host is one of the site's origins.
    const www = load(`https://${LEGACY_WWW_HOST}/maps`, {workspace: "full-maps"});
    assert.ok(www.window.document.documentElement.classList.contains("kavrion-client"));
});
