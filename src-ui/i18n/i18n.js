// The page's interface language and its one registry of translations. Every text in the page code is
// written in Simplified Chinese and is itself the key of its translations; catalogue modules fill the
// registry when they are loaded. The browser's or the system's language is never consulted.
import {escapeHtml} from "../common/ui.js";

export const LANGUAGE_KEY = "kavrion.language.v1";
const LANGUAGE_EVENT = "kavrion-languagechange";
const SOURCE_LOCALE = "zh-CN";

export const LANGUAGES = Object.freeze(
    [
        {id: "zh-CN", label: "简体中文"},
        {id: "zh-TW", label: "繁體中文"},
        {id: "en", label: "English"},
        {id: "ja", label: "日本語"},
        {id: "ko", label: "한국어"},
    ].map((language) => Object.freeze(language)),
);

// The order of the four translations in a catalogue entry.
const ENTRY_LOCALES = Object.freeze(["en", "zh-TW", "ja", "ko"]);
const INVALID_ENTRY = "Invalid translation entry";
const PLACEHOLDER = /\{([A-Za-z][A-Za-z0-9_]*)\}/g;
const PATTERN_SPECIALS = /[\\^$.*+?()[\]{}|/]/g;

const registry = new Map();
let templatePattern = null;
let currentLocale = savedLocale();

export function isLocale(value) {
    return LANGUAGES.some((language) => language.id === value);
}

export function getLocale() {
    return currentLocale;
}

function savedLocale() {
    try {
        const saved = window.localStorage.getItem(LANGUAGE_KEY);
        if (isLocale(saved)) {
            return saved;
        }
        if (saved) {
            const parsed = JSON.parse(saved);
            if (isLocale(parsed)) {
                return parsed;
            }
        }
    } catch {
        // Unusable storage or value: the page starts in the source language.
    }
    return SOURCE_LOCALE;
}

function storeLocale(locale) {
    try {
        window.localStorage.setItem(LANGUAGE_KEY, locale);
        return true;
    } catch {
        return false;
    }
}

// The forms a count can take in a language, as Intl.PluralRules names them; "other" is always there.
const PLURAL_FORMS = Object.freeze(["zero", "one", "two", "few", "many", "other"]);

function isText(text) {
    return typeof text === "string" && text.trim() !== "";
}

// A translation of a text that holds a `{count}`, or that follows a count, is either one text or, in a
// language whose counts take forms, its forms by name: {one: "{count} lineup", other: "{count} lineups"}.
function isTranslation(text) {
    if (isText(text)) {
        return true;
    }
    return (text !== null && typeof text === "object" && !Array.isArray(text) && isText(text.other)
        && Object.entries(text).every(([form, value]) => PLURAL_FORMS.includes(form) && isText(value)));
}

function isValidEntry(source, translations) {
    return (source !== "" && Array.isArray(translations) && translations.length === ENTRY_LOCALES.length
        && translations.every(isTranslation));
}

// The form of a translation for a count; without a count, the general one.
function formFor(text, language, count) {
    if (typeof text === "string") {
        return text;
    }
    const form
        = typeof count === "number" && Number.isFinite(count) ? new Intl.PluralRules(language).select(count) : "other";
    return text[form] ?? text.other;
}

// Entries before a malformed one stay registered; the template pattern is dropped either way, so it
// never misses keys that did get in.
export function registerMessages(entries) {
    try {
        if (entries === null || typeof entries !== "object") {
            throw new TypeError(INVALID_ENTRY);
        }
        for (const [source, translations] of Object.entries(entries)) {
            if (!isValidEntry(source, translations)) {
                throw new TypeError(INVALID_ENTRY);
            }
            registry.set(
                source, Object.freeze(Object.fromEntries(ENTRY_LOCALES.map((id, i) => [id, translations[i]]))));
        }
    } finally {
        templatePattern = null;
    }
}

function translation(text, language) {
    if (language === SOURCE_LOCALE || !ENTRY_LOCALES.includes(language)) {
        return text;
    }
    const record = registry.get(text);
    return record ? record[language] : text;
}

function fillPlaceholders(text, params) {
    if (params == null) {
        return text;
    }
    return text.replace(
        PLACEHOLDER,
        (placeholder, name) => Object.hasOwn(params, name) ? String(params[name]) : placeholder,
    );
}

// Translates one text and fills its placeholders. The result is plain text, never escaped.
export function t(source, params, language = currentLocale) {
    const text = source == null ? "" : String(source);
    return fillPlaceholders(formFor(translation(text, language), language, params?.count), params);
}

// All keys as one pattern, longest first, so that at each position the longest key wins; keys of
// equal length keep the order of their first registration.
function keyPattern() {
    if (!templatePattern) {
        const keys = [...registry.keys()].sort((a, b) => b.length - a.length);
        templatePattern = new RegExp(keys.map((key) => key.replace(PATTERN_SPECIALS, "\\$&")).join("|"), "gu");
    }
    return templatePattern;
}

function translateSegment(segment) {
    return segment.replace(
        keyPattern(), (key) => escapeHtml(formFor(registry.get(key)[currentLocale], currentLocale, null)));
}

// Template tag for markup: translates the keys found in the literal segments (escaping the
// translations) and inserts the values as they are. Values are never translated or escaped: callers
// escape what came from outside and may insert markup built by other html calls.
export function html(strings, ...values) {
    const translate = currentLocale !== SOURCE_LOCALE && registry.size > 0;
    let markup = "";
    strings.forEach((segment, index) => {
        markup += translate ? translateSegment(segment) : segment;
        if (index < values.length) {
            markup += values[index] == null ? "" : String(values[index]);
        }
    });
    return markup;
}

export function setLocale(value, {persist = true} = {}) {
    if (!isLocale(value)) {
        return false;
    }
    const stored = persist ? storeLocale(value) : true;
    const changed = value !== currentLocale;
    currentLocale = value;
    window.document.documentElement.setAttribute("lang", value);
    if (changed) {
        window.dispatchEvent(new window.CustomEvent(LANGUAGE_EVENT, { detail: { locale: value } }));
    }
    return stored;
}

export function onLocaleChange(listener) {
    const handler = (event) => {
        const locale = event.detail?.locale;
        listener(isLocale(locale) ? locale : currentLocale);
    };
    window.addEventListener(LANGUAGE_EVENT, handler);
    return () => window.removeEventListener(LANGUAGE_EVENT, handler);
}

window.document.documentElement.setAttribute("lang", currentLocale);

function isLocalStorage(area) {
    try {
        return area !== null && area === window.localStorage;
    } catch {
        return false;
    }
}

// Another document of this origin chose a language. Only the bare id written by setLocale to local
// storage counts (the same key in session storage is not the saved choice), and it is not written
// back, so two documents never echo the choice to each other.
window.addEventListener("storage", (event) => {
    if (event.key === LANGUAGE_KEY && isLocale(event.newValue) && isLocalStorage(event.storageArea)) {
        setLocale(event.newValue, { persist: false });
    }
});
