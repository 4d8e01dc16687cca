// The frame's parts that need no browser: the stored preferences and resume locations, the pre-paint
// script, the search rows, the settings view and the tool directory.
import {dom} from "./support/dom.js";

import assert from "node:assert/strict";
import {existsSync, readFileSync} from "node:fs";
import {test} from "node:test";
import {JSDOM} from "jsdom";

import {
    PREFERENCES_KEY,
    readPreferences,
    readResume,
    resumeIdentity,
    writeResume,
} from "../../src-ui/frame/frame-preferences.js";
import {setLocale} from "../../src-ui/i18n/i18n.js";
import {searchOptions} from "../../src-ui/frame/search-dialog.js";
import {directoryGroups, settingsMarkup, toolsMarkup} from "../../src-ui/frame/settings-view.js";
import {icon} from "../../src-ui/common/icons.js";

const FRONT_END = new URL("../../src-ui/", import.meta.url);
const BOOTSTRAP = readFileSync(new URL("bootstrap.js", FRONT_END), "utf8");

// The main page's style sheets in cascade order; the page links those this build has.
const CASCADE = [
    "styles.css",
    "workspaces.css",
    "desktop.css",
    "auth.css",
    "workbench.css",
    "full-workspace.css",
    "desktop-polish.css",
    "auth-launcher.css",
    "device-diagnostics.css",
    "my-equipment.css",
    "sensitivity.css",
    "cursor-skins.css",
    "language.css",
    "client-update.css",
];

test("the main page runs the pre-paint script, then links the sheets it has in cascade order", () => {
    const head = new JSDOM(readFileSync(new URL("index.html", FRONT_END), "utf8")).window.document.head;
    const loads = [...head.querySelectorAll("script, link[rel=stylesheet]")].map(
        (element) => element.getAttribute(element.localName === "script" ? "src" : "href"));
    const sheets = CASCADE.map((name) => `styles/${name}`).filter((sheet) => existsSync(new URL(sheet, FRONT_END)));
    assert.deepEqual(loads, ["bootstrap.js", ...sheets]);
});

test("stored preferences are read by one rule each and unknown keys are kept", () => {
    const cases = [
        { name: "nothing stored", stored: {}, theme: "dark", motion: true, entry: "auto" },
        {
            name: "light and legacy entry",
            stored: { theme: "light", workspaceEntry: "legacy-top" },
            theme: "light",
            motion: true,
            entry: "legacy-top"
        },
        {
            name: "unknown theme and entry",
            stored: { theme: "sepia", workspaceEntry: "fast" },
            theme: "dark",
            motion: true,
            entry: "auto"
        },
        { name: "motion false", stored: { motion: false }, theme: "dark", motion: false, entry: "auto" },
        { name: "false-like motion is on", stored: { motion: 0 }, theme: "dark", motion: true, entry: "auto" },
        { name: "motion text", stored: { motion: "false" }, theme: "dark", motion: true, entry: "auto" },
        { name: "an array", stored: ["light"], theme: "dark", motion: true, entry: "auto" },
    ];
    for (const { name, stored, theme, motion, entry } of cases) {
        const values = readPreferences(stored);
        assert.deepEqual([values.theme, values.motion, values.workspaceEntry], [theme, motion, entry], name);
    }
    assert.equal(readPreferences({ theme: "light", pinned: [1, 2] }).pinned.length, 2);
});

test("the resume location belongs to the account and only a resumable path comes back", () => {
    assert.equal(resumeIdentity({ id: 42 }), "account-42");
    assert.equal(resumeIdentity({ id: "42" }), "account-42");
    assert.equal(resumeIdentity({ id: -1 }), "guest");
    assert.equal(resumeIdentity(null), "guest");
    writeResume("account-42", "/maps?mapId=ascent");
    assert.equal(readResume("account-42"), "/maps?mapId=ascent");
    assert.equal(readResume("account-43"), "/");
    dom.window.localStorage.setItem("kavrion.desktop.resume.v2.account-44", JSON.stringify({ path: "/maps?token=1" }));
    assert.equal(readResume("account-44"), "/");
});

function bootstrapped(entries) {
    const page = new JSDOM('<!doctype html><html lang="zh-CN" data-theme="dark"><body></body></html>',
        { url: "https://oriel.localhost/index.html", runScripts: "outside-only" });
    for (const [key, value] of Object.entries(entries)) {
        page.window.localStorage.setItem(key, value);
    }
    page.window.eval(BOOTSTRAP);
    const root = page.window.document.documentElement;
    return [root.getAttribute("data-theme"), root.getAttribute("data-motion"), root.getAttribute("lang")];
}

test("the pre-paint script applies what is stored before any sheet loads", () => {
    const cases = [
        { name: "nothing stored", entries: {}, expected: ["dark", "on", "zh-CN"] },
        {
            name: "light, motion off, English",
            entries: { [PREFERENCES_KEY]: '{"theme":"light","motion":false}', "kavrion.language.v1": "en" },
            expected: ["light", "off", "en"]
        },
        {
            name: "false-like motion",
            entries: { [PREFERENCES_KEY]: '{"motion":0}' },
            expected: ["dark", "on", "zh-CN"]
        },
        { name: "not JSON", entries: { [PREFERENCES_KEY]: "{theme" }, expected: ["dark", null, "zh-CN"] },
        { name: "JSON null", entries: { [PREFERENCES_KEY]: "null" }, expected: ["dark", null, "zh-CN"] },
        {
            name: "a locale written as JSON",
            entries: { "kavrion.language.v1": '"ja"' },
            expected: ["dark", "on", "zh-CN"]
        },
        { name: "an unknown locale", entries: { "kavrion.language.v1": "fr" }, expected: ["dark", "on", "zh-CN"] },
    ];
    for (const { name, entries, expected } of cases) {
        assert.deepEqual(bootstrapped(entries), expected, name);
    }
});

function storeOf(count) {
    const rows = Array.from({ length: count }, (_, index) => ({
        key: `strategy:s${index}`,
        kind: "strategy",
        id: `s${index}`,
        title: `战术 ${index}`,
        subtitleParts: [],
        path: `/tactics?strategy=s${index}`,
    }));
    return { search: () => rows };
}

test("search rows: at most 30 of the store's, then the panels that match, 36 in all", () => {
    const cases = [
        { name: "blank query", store: storeOf(24), query: "", content: 24, panels: 12 },
        { name: "many content rows", store: storeOf(45), query: "", content: 30, panels: 6 },
        { name: "an English label", store: storeOf(0), query: "Workbench", content: 0, panels: ["panel:home"] },
        { name: "a fragment of an id", store: storeOf(0), query: "setti", content: 0, panels: ["panel:settings"] },
        { name: "a Japanese label", store: storeOf(0), query: "お気に入り", content: 0, panels: ["panel:favorites"] },
    ];
    for (const { name, store, query, content, panels } of cases) {
        const rows = searchOptions(store, query);
        const navigation = rows.filter((row) => row.kind === "navigation");
        assert.equal(rows.length - navigation.length, content, name);
        if (Array.isArray(panels)) {
            assert.deepEqual(navigation.map((row) => row.key), panels, name);
        } else {
            assert.equal(navigation.length, panels, name);
        }
    }
});

test("a panel row is labelled in the current language", () => {
    setLocale("en", { persist: false });
    try {
        const [row] = searchOptions(storeOf(0), "偏好");
        assert.deepEqual([row.key, row.title, row.glyph], ["panel:settings", "Preferences", "settings"]);
    } finally {
        setLocale("zh-CN", { persist: false });
    }
});

function settingsOf(user, extra = {}) {
    const host = dom.window.document.createElement("div");
    host.innerHTML = settingsMarkup({
        state: { user, device: null, version: "9.9.9" },
        preferences: { theme: "light", motion: false, workspaceEntry: "legacy-top" },
        native: false,
        updater: null,
        ...extra,
    });
    return host;
}

test("the settings view shows the account, the stored choices and this build's limits", () => {
    const signedIn = settingsOf({ id: 3, nickname: "<b>烟雾</b>" });
    const account = signedIn.querySelectorAll(".settings-section")[1];
    assert.equal(account.querySelector("strong").textContent, "<b>烟雾</b>");
    assert.equal(account.querySelector("p").textContent, "已登录Kavrion账号");
    assert.ok(account.querySelector('[data-shell="logout"]'));
    assert.ok(settingsOf(null).querySelector('[data-shell="login"]'));
    assert.equal(signedIn.querySelector('[data-appearance="light"]').getAttribute("aria-pressed"), "true");
    assert.equal(signedIn.querySelector('[data-shell="motion"]').getAttribute("aria-checked"), "false");
    assert.equal(signedIn.querySelector("select[data-workspace-entry]").value, "legacy-top");
    assert.match(signedIn.textContent, /Kavrion桌面版 9\.9\.9/);
    assert.match(signedIn.textContent, /Noto Sans CJK SC/);
    assert.doesNotMatch(signedIn.textContent, /MiSans/);
    assert.match(signedIn.textContent, /这个版本还不能在客户端内检查更新/);
    assert.ok([...signedIn.querySelectorAll('[data-action="quick-open-toggle"]')].every((button) => button.disabled));
});

// An icon's markup as the document writes it back.
function drawn(markup) {
    const holder = dom.window.document.createElement("template");
    holder.innerHTML = markup;
    return holder.content.firstElementChild.outerHTML;
}

// A tool button's panel, icon, name and description.
function toolButtonParts(button) {
    const [drawing, name, description] = ["svg", "strong", "small"].map((tag) => button.querySelector(tag));
    return [button.dataset.panel, drawing.outerHTML, name.textContent, description.textContent];
}

test("the tool directory lists the three local tools, then 30 site tools in five groups", () => {
    const groups = [...directoryGroups()].map(([name, entries]) => [name, entries.length]);
    assert.deepEqual(
        groups, [["核心工具", 9], ["训练", 6], ["社区与赛事", 7], ["个人与实用工具", 5], ["关于Kavrion", 3]]);
    const ids = [...directoryGroups().values()].flat().map((tool) => tool.id);
    for (const hidden of ["login", "terms", "privacy", "theme-song"]) {
        assert.ok(!ids.includes(hidden), hidden);
    }
    const host = dom.window.document.createElement("div");
    host.innerHTML = toolsMarkup();
    assert.equal(host.querySelector(".tool-group:first-of-type h3").textContent, "本机工具");
    const local = [...host.querySelectorAll(".tool-group:first-of-type button")].map(toolButtonParts);
    assert.deepEqual(local, [
        ["diagnostics", drawn(icon("activity")), "设备诊断", "分析卡顿 查看依据 选择优化并复测"],
        ["sensitivity", drawn(icon("mouse")), "灵敏度换算", "换游戏不换手感 一次算出 7 款游戏"],
        ["cursors", drawn(icon("cursor")), "指针美化", "换上像素特工指针 随时一键恢复"],
    ]);
    assert.equal(host.querySelectorAll("[data-open-path]").length, 30);
});
