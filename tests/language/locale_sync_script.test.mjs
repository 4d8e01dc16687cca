// The locale script of the workspace views, run in jsdom pages: the official site's pages and up to
// 16 frames of each window take the locale; other pages, and everything below them, are left alone.
// Run by CTest with KAVRION_LOCALE_SCRIPT_DUMP (the program that prints the scripts for locales) and
// KAVRION_GENERATED_UI (the build's deployment values).
import assert from "node:assert/strict";
import {execFileSync} from "node:child_process";
import path from "node:path";
import {test} from "node:test";
import {pathToFileURL} from "node:url";
import {JSDOM} from "jsdom";

const {PRIMARY_HOST, LEGACY_HOST, LEGACY_WWW_HOST} = await import(
    pathToFileURL(path.join(process.env.KAVRION_GENERATED_UI, "deployment.js")).href);

const KEY = "kavrion.language.v1";
const COOKIE_ATTRIBUTES = "; Path=/; Max-Age=31536000; SameSite=Lax; Secure";

const scripts = JSON.parse(
    execFileSync(process.env.KAVRION_LOCALE_SCRIPT_DUMP, ["ja", "ko", "en", "fr"], {encoding: "utf8"}));
const localeScript = (locale) => scripts[locale];

// A page at url whose frames are the given pages; it records the cookies written and the events seen.
function page(url, frames = []) {
    const dom = new JSDOM("<!doctype html><html><head></head><body></body></html>", {url, runScripts: "outside-only"});
    const window = dom.window;
    const record = {window, cookies: [], events: []};
    Object.defineProperty(window, "frames", {value: frames.map((frame) => frame.window)});
    const cookie = Object.getOwnPropertyDescriptor(window.Document.prototype, "cookie");
    Object.defineProperty(window.document, "cookie", {
        get: () => cookie.get.call(window.document),
        set: (value) => {
            record.cookies.push(value);
            cookie.set.call(window.document, value);
        },
    });
    window.addEventListener("kavrion-languagechange", (event) => record.events.push(`change:${event.detail.locale}`));
    window.addEventListener("storage", (event) => record.events.push(`storage:${event.key}=${event.newValue}`));
    return record;
}

// A frame of another origin: any look at its address throws.
const foreignFrame = {
    window: {
        get location() {
            throw new Error("SecurityError: Blocked a frame with origin from accessing a cross-origin frame.");
        },
    },
};

function assertUpdated(record, locale) {
    const {window} = record;
    assert.equal(window.localStorage.getItem(KEY), locale);
    assert.deepEqual(record.cookies, [`${KEY}=${locale}${COOKIE_ATTRIBUTES}`]);
    assert.equal(window.document.cookie, `${KEY}=${locale}`);
    assert.equal(window.document.documentElement.getAttribute("lang"), locale);
    assert.deepEqual(record.events, [`change:${locale}`, `storage:${KEY}=${locale}`]);
}

function assertUntouched(record) {
    const {window} = record;
    assert.equal(window.localStorage.getItem(KEY), null);
    assert.deepEqual(record.cookies, []);
    assert.equal(window.document.documentElement.getAttribute("lang"), null);
    assert.deepEqual(record.events, []);
}

function officialPages(count, frames = () => []) {
    const hosts = [PRIMARY_HOST, LEGACY_HOST, LEGACY_WWW_HOST];
    return Array.from({length: count}, (_, i) => page(`https://${hosts[i % 3]}/maps/${i}`, frames(i)));
}

test("an official page and the first 16 frames of every window take the locale, to any depth", () => {
    const grandchildren = officialPages(20);
    const deepest = page(`https://${LEGACY_WWW_HOST}/deep`);
    const children = officialPages(20, (i) => (i === 0 ? grandchildren : i === 15 ? [page(`https://${PRIMARY_HOST}/x`, [deepest])] : []));
    const top = page(`https://${PRIMARY_HOST}:443/tactics?board=1`, children);

    top.window.eval(localeScript("ja"));

    assertUpdated(top, "ja");
    children.slice(0, 16).forEach((child) => assertUpdated(child, "ja"));
    children.slice(16).forEach(assertUntouched);
    grandchildren.slice(0, 16).forEach((child) => assertUpdated(child, "ja"));
    grandchildren.slice(16).forEach(assertUntouched);
    assertUpdated(deepest, "ja");
});

test("pages off the official site change nothing, and their frames are not visited", () => {
    for (const url of [
        `http://${PRIMARY_HOST}/maps`,
        `https://${PRIMARY_HOST}:8443/maps`,
        `https://user@${LEGACY_HOST}/`,
        `https://user:secret@${LEGACY_HOST}/`,
        `https://www.${PRIMARY_HOST}/`,
        "https://example.com/",
    ]) {
        const frame = page(`https://${PRIMARY_HOST}/maps`);
        const top = page(url, [frame]);
        top.window.eval(localeScript("ko"));
        assertUntouched(top);
        assertUntouched(frame);
    }
});

test("a frame off the site or of another origin is passed over and its siblings still take the locale", () => {
    const offSite = page("https://example.com/embed");
    const official = page(`https://${LEGACY_HOST}/training`);
    const top = page(`https://${PRIMARY_HOST}/`, [offSite, foreignFrame, official]);
    top.window.eval(localeScript("en"));
    assertUpdated(top, "en");
    assertUntouched(offSite);
    assertUpdated(official, "en");
});

test("a locale that is not offered sets the fallback", () => {
    const top = page(`https://${PRIMARY_HOST}/`);
    top.window.eval(localeScript("fr"));
    assertUpdated(top, "zh-CN");
});
