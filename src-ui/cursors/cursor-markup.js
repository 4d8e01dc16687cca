// The pointer page's markup, built from its page model. Canvases are left blank here: each names its
// pack and role in data attributes, and the drawing fills it from the pack's atlas.
import {t} from "../i18n/i18n.js";
import {escapeHtml, icon} from "../common/ui.js";
import {CURSOR_PACKS} from "./cursor-packs.js";
import {
    inUseBadge, packName, packs, PREVIEW_ROLES, roleName, roleOf, rolesInPageOrder, TEXTS,
} from "./cursor-model.js";

const BACKDROPS = Object.freeze([["light", TEXTS.light], ["dark", TEXTS.dark]]);

function tx(key, params) {
    return escapeHtml(t(key, params));
}

function accent(pack) {
    return escapeHtml(`rgb(${pack.accent.join(" ")})`);
}

// kind "stage" is always animated; a "tile" moves only while chosen or under the pointer.
function canvas(pack, role, kind, locale) {
    return `<canvas class="cursor-canvas" width="${CURSOR_PACKS.master}" height="${CURSOR_PACKS.master}" data-kind="${
        kind}" data-pack="${escapeHtml(pack.id)}" data-role="${escapeHtml(role)}" role="img" aria-label="${
        tx(TEXTS.preview, { name: packName(pack, locale) })} · ${escapeHtml(roleName(role, locale))}"></canvas>`;
}

function actionButton(action, { label, enabled, busy }, name, idleIcon, primary = false) {
    const attributes = `${enabled ? "" : " disabled"}${busy ? ' aria-busy="true"' : ""}`;
    return `<button type="button" class="cursor-button${primary ? " is-primary" : ""}" data-action="${action}"${
        attributes}>${icon(busy ? "refresh" : idleIcon, "cursor-button-icon")}<span>${
        tx(label, { name })}</span></button>`;
}

function headMarkup(model, locale) {
    const name = model.current ? packName(model.current, locale) : "";
    return `<header class="cursor-head">
        <p class="cursor-eyebrow">${escapeHtml(TEXTS.eyebrow)}</p>
        <h2>${tx(TEXTS.title)}</h2>
        <p class="cursor-subtitle">${tx(TEXTS.subtitle)}</p>
        <p class="cursor-status is-${model.state}" role="status"><span class="cursor-status-dot" aria-hidden="true"></span><span>${
        model.statusText ? tx(model.statusText, { name }) : ""}</span></p>
    </header>`;
}

function stageMarkup(model, { backdrop, locale }) {
    const pack = model.shown;
    const name = packName(pack, locale);
    const english = locale === "zh-CN" ? `<span class="cursor-stage-en" lang="en">${escapeHtml(pack.names.en)}</span>` : "";
    const size = actionButton("size", { label: TEXTS.size, enabled: model.sizeEnabled, busy: false }, name, "mouse");
    const restore = model.restore ? actionButton("restore", model.restore, name, "refresh") : "";
    const apply = actionButton("apply", model.apply, name, "cursor", true);
    const warning = model.windowsStyle ? `<p class="cursor-warning">${icon("alert")}<span>${
        tx(TEXTS.windowsStyle)}</span></p>` : "";
    const switches = BACKDROPS.map(([id, label]) => `<button type="button" data-action="backdrop" data-backdrop="${
        id}" aria-pressed="${id === backdrop}">${tx(label)}</button>`).join("");
    const previews = PREVIEW_ROLES.filter((role) => roleOf(pack, role)).map((role) => `<figure class="cursor-preview">${
        canvas(pack, role, "stage", locale)}<figcaption>${escapeHtml(roleName(role, locale))}</figcaption></figure>`);
    const roles = rolesInPageOrder(pack).map((entry) => `<li>${canvas(pack, entry.role, "stage", locale)}<span>${
        escapeHtml(roleName(entry.role, locale))}</span></li>`);
    return `<section class="cursor-stage" style="--pack-accent: ${accent(pack)}">
        <div class="cursor-stage-head">
            <h3 class="cursor-stage-name">${escapeHtml(name)}${english}</h3>
            <div class="cursor-actions">${size}${restore}${apply}</div>
        </div>
        ${warning}
        <div class="cursor-backdrops" role="group" aria-label="${tx(TEXTS.backdrop)}">${switches}</div>
        <div class="cursor-previews" data-backdrop="${backdrop}">${previews.join("")}</div>
        <h4 class="cursor-set-title">${tx(TEXTS.fullSet, { count: pack.roles.length })}</h4>
        <ul class="cursor-roles" data-backdrop="${backdrop}">${roles.join("")}</ul>
    </section>`;
}

function tileMarkup(pack, model, locale) {
    const chosen = pack === model.shown;
    const badge = pack === model.current ? `<span class="cursor-badge">${escapeHtml(inUseBadge(locale))}</span>` : "";
    return `<button type="button" class="cursor-tile" role="radio" aria-checked="${chosen}" tabindex="${
        chosen ? 0 : -1}" data-action="choose" data-pack="${escapeHtml(pack.id)}" style="--tile-accent: ${
        accent(pack)}">${canvas(pack, "Arrow", "tile", locale)}<span class="cursor-tile-name">${
        escapeHtml(packName(pack, locale))}</span>${badge}</button>`;
}

function chooserMarkup(model, locale) {
    return `<section class="cursor-choose">
        <h3 id="cursor-chooser-title">${tx(TEXTS.chooser)}</h3>
        <div class="cursor-chooser" role="radiogroup" aria-labelledby="cursor-chooser-title">${
        packs().map((pack) => tileMarkup(pack, model, locale)).join("")}</div>
    </section>`;
}

function notesMarkup() {
    return `<aside class="cursor-notes">
        <ul>${TEXTS.notes.map((note) => `<li>${tx(note)}</li>`).join("")}</ul>
        <p class="cursor-credit">${tx(TEXTS.credit)}</p>
    </aside>`;
}

export function pageMarkup(model, view) {
    return `<div class="cursor-skins">
        ${headMarkup(model, view.locale)}
        <div class="cursor-body">
            ${stageMarkup(model, view)}
            ${chooserMarkup(model, view.locale)}
            ${notesMarkup()}
        </div>
    </div>`;
}
