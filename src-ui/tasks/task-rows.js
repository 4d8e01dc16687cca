// The rows the task store holds and answers with: strategy rows and favourite ids read from the
// service's replies, and the result rows of published lineups, strategies, catalogue maps and stored
// recent items, with the words a search looks through for each.
import {contentCatalog} from "../content/content-data.js";
import {contentImageSources} from "../content/content.js";
import {taskGameSearchTerms, taskSubtitleParts} from "./task-display.js";
import {cleanText, isCatalogueMap, strategyId} from "./task-paths.js";

const MAX_STRATEGIES = 200;
const MAX_STRATEGY_TAGS = 20;
const INVALID_STRATEGY_LIST = "Invalid strategy list";
const INVALID_FAVORITES = "Invalid favorite list";
const RECENT_LABELS = Object.freeze({ strategy: "最近战术", lineup: "最近点位" });
const OTHER_RECENT_LABEL = "工作空间";

export const mapsById = new Map(contentCatalog.maps.map((map) => [map.id, map]));

function splashImage(mapId) {
    return mapsById.get(mapId)?.splashImage ?? "";
}

function strategyRow(entry) {
    const strategy = entry?.strategy;
    const id = strategyId(strategy?.id);
    const name = cleanText(strategy?.name);
    if (id === null || name === "" || !isCatalogueMap(strategy.mapId)) {
        return null;
    }
    const tags = Array.isArray(strategy.tags) ? strategy.tags.slice(0, MAX_STRATEGY_TAGS) : [];
    return {
        id,
        title: name,
        name,
        mapId: strategy.mapId,
        side: strategy.side === "defend" ? "defend" : "attack",
        description: cleanText(strategy.description, 600),
        tags: tags.map((tag) => cleanText(tag, 50)).filter((tag) => tag !== ""),
        updatedAt: cleanText(strategy.updatedAt, 40),
        access: cleanText(entry.access, 20),
        visibility: entry.visibility === "public" ? "public" : "private",
        path: `/tactics?strategy=${encodeURIComponent(id)}`,
    };
}

export function normalizeStrategies(reply) {
    if (!Array.isArray(reply?.strategies)) {
        throw new Error(INVALID_STRATEGY_LIST);
    }
    const rows = new Map();
    for (const entry of reply.strategies.slice(0, MAX_STRATEGIES)) {
        const row = strategyRow(entry);
        if (row !== null && !rows.has(row.id)) {
            rows.set(row.id, row);
        }
    }
    return [...rows.values()];
}

export function normalizeFavorites(reply) {
    if (!Array.isArray(reply?.ids)) {
        throw new Error(INVALID_FAVORITES);
    }
    return [...new Set(reply.ids.filter((id) => Number.isSafeInteger(id) && id > 0))];
}

export function lineupResult(lineup) {
    const preview = contentImageSources(lineup.previewImage, lineup.previewThumbnailUrl).thumbnail;
    return {
        key: `lineup:${lineup.id}`,
        kind: "lineup",
        id: lineup.id,
        title: cleanText(lineup.title),
        subtitleParts: taskSubtitleParts(lineup),
        path: `/maps?lineup=${lineup.id}`,
        mapId: lineup.mapId,
        agentId: typeof lineup.agentId === "string" ? lineup.agentId : "",
        previewImage: preview || splashImage(lineup.mapId),
    };
}

export function strategyResult(strategy) {
    return {
        key: `strategy:${strategy.id}`,
        kind: "strategy",
        id: strategy.id,
        title: strategy.title,
        subtitleParts: [
            { type: "map", id: strategy.mapId },
            { type: "label", key: "我的战术" },
            { type: "side", value: strategy.side },
        ],
        path: strategy.path,
        mapId: strategy.mapId,
        agentId: "",
        previewImage: splashImage(strategy.mapId),
    };
}

export function mapResult(map) {
    return {
        key: `map:${map.id}`,
        kind: "map",
        id: map.id,
        title: map.name,
        subtitleParts: [{ type: "officialMap", id: map.id }, { type: "label", key: "点位地图" }],
        path: `/maps?mapId=${map.id}`,
        mapId: map.id,
        agentId: "",
        previewImage: map.splashImage,
    };
}

export function lineupHaystack(lineup) {
    const terms = [["map", lineup.mapId], ["agent", lineup.agentId], ["ability", lineup.abilityId]].map(
        ([kind, id]) => taskGameSearchTerms(kind, id));
    const tags = Array.isArray(lineup.tags) ? lineup.tags : [];
    return [lineup.title, lineup.area, lineup.site, lineup.purpose, ...terms, ...tags];
}

export function strategyHaystack(strategy) {
    return [strategy.title, strategy.description, taskGameSearchTerms("map", strategy.mapId), ...strategy.tags];
}

// A recent item of which the store holds no live row: what was stored, labelled by its kind.
export function storedResult(item) {
    return {
        ...item,
        subtitleParts: [{ type: "label", key: RECENT_LABELS[item.kind] ?? OTHER_RECENT_LABEL }],
        agentId: "",
        previewImage: splashImage(item.mapId),
    };
}
