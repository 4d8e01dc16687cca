// The equipment page's markup: the head, the four device cards with their editors and photo controls,
// and the same-gear section. User and roster texts are escaped and never translated; fixed texts go
// through the message catalogue. No inline styles.
import {escapeHtml as esc} from "../common/ui.js";
import {DEVICE_TOOLS_LABEL, deviceToolButtons} from "../diagnostics/device-tools-switch.js";
import {diagnosticDetail} from "../i18n/i18n-diagnostics-messages.js";
import {t} from "../i18n/i18n.js";
import {equipmentPlaceholder} from "./equipment-placeholder.js";
import {EQUIPMENT_CATEGORIES, TEXTS} from "./my-equipment-texts.js";

const tx = (key) => esc(t(TEXTS[key]));
// A text that follows a count, in the count's form.
const txCount = (key, count) => esc(t(TEXTS[key], { count }));
const PORTRAIT_PATH = /^assets\/equipment\/[a-z0-9-]+\.(?:png|webp|jpg|jpeg)$/;
const DATE_START = /^\d{4}-\d{2}-\d{2}/;

const labelOf = (category) => EQUIPMENT_CATEGORIES.find(([key]) => key === category)[1];
const disabled = (flag) => (flag ? " disabled" : "");

function head(view) {
    const { native, loading, opening, library } = view;
    const libraryButton = native
        ? `<button type="button" class="secondary" id="equipment-library"${disabled(library.updating)}>${
            tx(library.updating ? "libraryUpdating" : "libraryUpdate")}</button>`
        : "";
    return `<nav class="my-equipment-tabs" aria-label="${esc(t(DEVICE_TOOLS_LABEL))}">
      ${deviceToolButtons("equipment", { currentOpens: false })}
    </nav>
    <header class="my-equipment-head">
      <div>
        <p class="my-equipment-eyebrow">${esc(TEXTS.eyebrow)}</p>
        <h1>${tx("title")}</h1>
        <p class="my-equipment-subtitle">${tx("subtitle")}</p>
      </div>
      <div class="my-equipment-actions">
        ${libraryButton}
        <button type="button" class="secondary" id="equipment-refresh"${disabled(loading || !native)}>${tx("refresh")}</button>
        <button type="button" class="primary" id="equipment-card"${disabled(!native || opening)}>${tx("card")}</button>
      </div>
    </header>`;
}

function notes(view) {
    const parts = [];
    if (!view.native) {
        parts.push(`<p class="my-equipment-notice" role="note">${tx("browserNotice")}</p>`);
    }
    if (view.error) {
        parts.push(`<p class="my-equipment-error" role="alert">${esc(diagnosticDetail(view.error))}</p>`);
    }
    parts.push(`<p class="my-equipment-note">${tx(view.loading ? "noteReading" : "noteIdle")}</p>`);
    if (view.issues.length > 0) {
        parts.push(`<details class="my-equipment-issues"><summary>${tx("issues")}</summary><ul>${
            view.issues.map((issue) => `<li>${esc(diagnosticDetail(issue))}</li>`).join("")}</ul></details>`);
    }
    return parts.join("");
}

export function pictureMarkup(view, category) {
    const picture = view.picture(category);
    if (!picture) {
        return `<div class="equipment-placeholder">${equipmentPlaceholder(category)}</div>`;
    }
    const badge = picture.source === "personal" ? `<span class="equipment-badge">${tx("photoBadge")}</span>` : "";
    return `<img class="equipment-picture-image" src="${esc(picture.src)}" alt="${esc(t(TEXTS.pictureAlt))}" data-product-picture>${
        badge}`;
}

function statusText(view, category) {
    if (view.loading && view.equipment[category] === "") {
        return TEXTS.statusReading;
    }
    if (view.dirty.has(category)) {
        return TEXTS.statusManual;
    }
    return view.equipment[category] !== "" ? TEXTS.statusDetected : TEXTS.statusMissing;
}

export function photoMarkup(view, category) {
    const name = view.equipment[category];
    const personal = view.picture(category)?.source === "personal";
    const saving = view.saving.has(category);
    const chooseText = saving ? "photoSaving" : personal ? "photoChange" : "photoChoose";
    const restore = personal
        ? `<button type="button" class="text-button" id="equipment-restore-${category}"${disabled(saving)}>${
            tx("photoRestore")}</button>`
        : "";
    return `<button type="button" class="secondary" id="equipment-photo-${category}"${
        disabled(saving || name === "" || !view.native)}>${tx(chooseText)}</button>${restore}
      <p class="equipment-photo-note">${tx(name !== "" ? "photoNote" : "photoNeedsName")} · ${tx("photoFormats")}</p>`;
}

// The card's parts that change with its name: status, name, editor summary, picture and photo controls.
export function cardParts(view, category) {
    const name = view.equipment[category];
    return {
        status: esc(t(statusText(view, category))),
        name: name !== "" ? esc(name) : tx("unnamed"),
        summary: tx(name !== "" ? "editCorrect" : "editFill"),
        picture: pictureMarkup(view, category),
        photo: photoMarkup(view, category),
    };
}

function chooser(view, category) {
    const choices = view.choices(category);
    if (choices.length === 0) {
        return "";
    }
    const options = choices.map((choice, index) => `<option value="${index}">${esc(choice.name)}${
        choice.mark ? esc(t(choice.mark)) : ""}</option>`).join("");
    return `<label class="equipment-field-label" for="equipment-chooser-${category}">${tx("chooserLabel")}</label>
      <select id="equipment-chooser-${category}" data-chooser="${category}">
        <option value="" selected>${tx("chooserFirst")}</option>${options}
      </select>`;
}

function card(view, [category, label, number]) {
    const parts = cardParts(view, category);
    const suggestions = view.options(category).map(({ name }) => `<option value="${esc(name)}"></option>`).join("");
    return `<article class="equipment-card" data-category="${category}">
      <div class="equipment-card-head"><span class="equipment-card-number">${number}</span><span>${esc(t(label))}</span></div>
      <figure class="equipment-picture" data-part="picture">${parts.picture}</figure>
      <p class="equipment-status" data-part="status">${parts.status}</p>
      <p class="equipment-name" data-part="name">${parts.name}</p>
      <details class="equipment-editor" data-editor="${category}">
        <summary data-part="summary">${parts.summary}</summary>
        <label class="equipment-field-label" for="equipment-input-${category}">${esc(t(label))}${tx("inputLabel")}</label>
        <input id="equipment-input-${category}" data-input="${category}" type="text" maxlength="120" autocomplete="off"
          placeholder="${esc(t(TEXTS.inputPlaceholder))}" list="equipment-options-${category}" value="${esc(view.equipment[category])}">
        <datalist id="equipment-options-${category}">${suggestions}</datalist>
        ${chooser(view, category)}
        <div class="equipment-photo" data-part="photo">${parts.photo}</div>
        <input type="file" hidden accept="image/png,image/jpeg,image/webp" data-file="${category}">
      </details>
    </article>`;
}

function initial(name) {
    return esc(Array.from(name.trim())[0] ?? "");
}

function portrait(view, player) {
    const path = typeof player.portrait === "string" && PORTRAIT_PATH.test(player.portrait) ? player.portrait : null;
    if (path && !view.failed.has(path)) {
        return `<img class="pro-portrait" src="${esc(path)}" alt="" data-portrait>`;
    }
    return `<span class="pro-portrait pro-initial" aria-hidden="true">${initial(player.name)}</span>`;
}

function proCard(view, result, lead) {
    const { player, matches, count } = result;
    const team = typeof player.team === "string" && player.team.trim() !== "" ? esc(player.team) : tx("noTeam");
    const updated = typeof player.sourceUpdatedAt === "string" && DATE_START.test(player.sourceUpdatedAt)
        ? esc(player.sourceUpdatedAt.slice(0, 10))
        : tx("sourceUnknown");
    const items = matches.map((match) => `<li><span>${esc(t(labelOf(match.category)))}</span>${esc(match.name)}</li>`)
        .join("");
    return `<article class="pro-card${lead ? " pro-card-lead" : ""}">
      ${portrait(view, player)}
      <div class="pro-card-body">
        <p class="pro-kicker">${tx(lead ? "leadKicker" : "otherKicker")} ${count} ${txCount("pieces", count)}</p>
        <h3>${esc(player.name)}</h3>
        <p class="pro-team">${team}</p>
        <ul class="pro-items">${items}</ul>
        <p class="pro-source">${tx("sourceUpdated")} ${updated} · ${count} / ${tx("matchedOfFour")}</p>
      </div>
    </article>`;
}

function results(view) {
    const [first, ...others] = view.matches;
    if (!first) {
        const named = Object.values(view.equipment).some((name) => name !== "");
        const text = view.loading ? "emptyReading" : named ? "emptyNamedText" : "emptyUnnamedText";
        return `<div class="pro-empty"><h3>${tx(named ? "emptyNamed" : "emptyUnnamed")}</h3><p>${tx(text)}</p></div>`;
    }
    const more = others.length === 0
        ? ""
        : `<button type="button" class="secondary pro-more" id="equipment-more" aria-expanded="${view.expanded}">${
            tx("moreBefore")} ${others.length} ${txCount("moreAfter", others.length)}</button>`;
    const list = view.expanded && others.length > 0
        ? `<div class="pro-list">${others.map((result) => proCard(view, result, false)).join("")}</div>`
        : "";
    return `${proCard(view, first, true)}${more}${list}`;
}

export function matchesMarkup(view) {
    const verified = view.players[0]?.verifiedAt;
    const date = typeof verified === "string" ? esc(verified.slice(0, 10)) : "";
    return `<header class="my-equipment-matches-head">
        <p class="my-equipment-eyebrow">${esc(TEXTS.matchesEyebrow)}</p>
        <h2>${tx("matchesTitle")}</h2>
        <p>${tx("matchesOrder")} · ${tx("matchesLead")}</p>
      </header>
      <div class="pro-results">${results(view)}</div>
      <p class="pro-roster">${tx("rosterBefore")} ${view.players.length} ${
        txCount("rosterAfter", view.players.length)} ${date}</p>
      <p class="pro-caution">${tx("rosterCaution")}</p>`;
}

export function pageMarkup(view) {
    return `<div class="my-equipment">
      ${head(view)}
      ${notes(view)}
      <section class="my-equipment-grid" aria-label="${esc(t(TEXTS.devicesLabel))}">${
        EQUIPMENT_CATEGORIES.map((row) => card(view, row)).join("")}</section>
      <section class="my-equipment-matches" aria-label="${esc(t(TEXTS.matchesLabel))}" data-part="matches">${
        matchesMarkup(view)}</section>
    </div>`;
}
