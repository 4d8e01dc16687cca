// Turns the task store's language-neutral rows into a title and a subtitle in a locale. Only game
// identifiers and the application's own labels are localised; what players wrote is shown as stored.
import {contentCatalog} from "../content/content-data.js";
import {getLocale, t} from "../i18n/i18n.js";
import "../i18n/i18n-shell-messages.js";
import "../i18n/i18n-catalog-messages.js";
import "../i18n/i18n-workbench-messages.js";
import {taskGameLabels} from "./task-game-labels.js";

// The column of a locale in the label table; Simplified Chinese has none.
const localeIndex = new Map([["en", 0], ["zh-TW", 1], ["ja", 2], ["ko", 3]]);

const catalogueItems = new Map([
    ["map", new Map(contentCatalog.maps.map((item) => [item.id, item]))],
    ["agent", new Map(contentCatalog.agents.map((item) => [item.id, item]))],
    ["ability", new Map(contentCatalog.abilities.map((item) => [item.id, item]))],
]);

const workspaceTitles = Object.freeze({
    home: "工作台",
    maps: "点位库",
    tactics: "战术板",
    training: "训练",
    community: "社区战术",
    favorites: "我的收藏",
    tools: "更多工具",
    settings: "偏好设置",
});

const allowedLabels = new Set([
    "我的战术",
    "点位地图",
    "最近战术",
    "最近点位",
    "工作空间",
    "点位教程",
    "地图点位",
    "工作区",
    "功能入口",
]);

// Both spellings of a side, as the service and older records write it, and the label shown for it.
const SIDE_LABELS = new Map([["attack", "进攻"], ["进攻", "进攻"], ["defend", "防守"], ["防守", "防守"]]);
const SUBTITLE_SEPARATOR = " · ";

function catalogueItem(kind, id) {
    return catalogueItems.get(kind)?.get(id) ?? null;
}

function labelsOf(kind, id) {
    const group = taskGameLabels[kind];
    return group && Object.hasOwn(group, id) ? group[id] : [];
}

// Every name a player may type for an item, in any language, computed once.
const searchTerms = new Map(
    [...catalogueItems].map(
        ([kind, items]) => [kind,
            new Map(
                [...items.values()].map((item) => {
                    const names = [item.id, item.name, item.officialName, ...labelsOf(kind, item.id)];
                    return [item.id, names.filter((name) => typeof name === "string" && name !== "").join(" ")];
                }),
                ),
]),
);

export function taskGameLabel(kind, id, locale = getLocale()) {
    const item = catalogueItem(kind, id);
    if (!item) {
        return "";
    }
    const column = localeIndex.get(locale);
    const label = column === undefined ? "" : labelsOf(kind, id)[column];
    return label ? label : item.name;
}

export function taskGameSearchTerms(kind, id) {
    return searchTerms.get(kind)?.get(id) ?? "";
}

function isPresent(value) {
    return value != null && value !== "";
}

export function taskSubtitleParts(row) {
    const parts = [];
    for (const [type, field] of [["map", "mapId"], ["agent", "agentId"], ["ability", "abilityId"]]) {
        if (isPresent(row?.[field])) {
            parts.push({ type, id: row[field] });
        }
    }
    const side = SIDE_LABELS.get(row?.side);
    if (side) {
        parts.push({ type: "side", value: side });
    }
    return parts;
}

function displayPart(part, locale) {
    if (part === null || typeof part !== "object") {
        return "";
    }
    switch (part.type) {
    case "map":
    case "agent":
    case "ability":
        return taskGameLabel(part.type, part.id, locale);
    case "side": {
        const side = SIDE_LABELS.get(part.value);
        return side ? t(side, undefined, locale) : "";
    }
    case "label":
        return allowedLabels.has(part.key) ? t(part.key, undefined, locale) : "";
    case "officialMap":
        return catalogueItem("map", part.id)?.officialName ?? "";
    default:
        return "";
    }
}

function textOf(value) {
    return value == null ? "" : String(value);
}

function displayTitle(row, locale) {
    if (row.kind === "map") {
        const label = taskGameLabel("map", isPresent(row.id) ? row.id : row.mapId, locale);
        if (label) {
            return label;
        }
    }
    if (row.kind === "workspace" && Object.hasOwn(workspaceTitles, row.id)) {
        return t(workspaceTitles[row.id], undefined, locale);
    }
    return textOf(row.title);
}

export function displayTask(row, locale = getLocale()) {
    if (row === null || typeof row !== "object") {
        return { title: "", subtitle: "" };
    }
    const parts = row.subtitleParts;
    const subtitle = Array.isArray(parts) && parts.length > 0
        ? parts.map((part) => displayPart(part, locale)).filter((text) => text !== "").join(SUBTITLE_SEPARATOR)
        : textOf(row.subtitle);
    return { title: displayTitle(row, locale), subtitle };
}
