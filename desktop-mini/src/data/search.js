// The catalogue search of the panel: every set filter and every search term must match.
import {abilityOf, agentOf, mapOf} from "./game-tables.js";

const QUERY_LIMIT = 150;
const ALL_SIDES = "全部";

export function normaliseSearchText(text) {
    return String(text ?? "").normalize("NFKC").trim().toLocaleLowerCase("zh-CN");
}

function searchTerms(query) {
    const cut = Array.from(typeof query === "string" ? query : "").slice(0, QUERY_LIMIT).join("");
    return normaliseSearchText(cut).split(/\s+/u).filter((term) => term !== "");
}

function rowText(row) {
    const map = mapOf(row.mapId);
    const parts = [
        row.title, row.area, row.site, row.purpose, row.mapId, row.agentId, row.abilityId,
        map?.name, map?.officialName, agentOf(row.agentId)?.name, abilityOf(row.abilityId)?.name, ...(row.tags ?? []),
    ];
    return normaliseSearchText(parts.filter((part) => typeof part === "string" && part !== "").join(" "));
}

// filters: { query, mapId, agentId, abilityId, side, favoritesOnly }; unset filters match anything.
export function filterRows(rows, filters = {}, favoriteIds = []) {
    const terms = searchTerms(filters.query);
    const favorites = new Set(favoriteIds);
    const matches = (row) =>
        (!filters.mapId || row.mapId === filters.mapId)
        && (!filters.agentId || row.agentId === filters.agentId)
        && (!filters.abilityId || row.abilityId === filters.abilityId)
        && (!filters.side || filters.side === ALL_SIDES || row.side === filters.side)
        && (!filters.favoritesOnly || favorites.has(row.id))
        && (terms.length === 0 || terms.every((term) => rowText(row).includes(term)));
    return rows.filter(matches);
}
