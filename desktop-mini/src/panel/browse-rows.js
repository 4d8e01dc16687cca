// What the browse view lists for a tab, and the texts that count it.
import {filterRows} from "../data/search.js";
import {storedRow} from "../offline/offline-format.js";
import {pinnedEntries} from "../offline/offline-view.js";

export const PAGE_SIZE = 40;
export const ALL_SIDES = "全部";
export const EMPTY_FILTERS = Object.freeze({ query: "", mapId: "", agentId: "", abilityId: "", side: ALL_SIDES });

export const TABS = Object.freeze([
    { id: "all", label: "全部点位", noun: "点位" },
    { id: "recent", label: "最近浏览", noun: "最近浏览" },
    { id: "favorites", label: "我的收藏", noun: "收藏" },
    { id: "offline", label: "离线", noun: "离线点位", tip: "保存在这台电脑、断网也能打开的点位" },
]);

export const filtersSet = (filters) =>
    filters.query !== "" || filters.mapId !== "" || filters.agentId !== "" || filters.abilityId !== ""
    || filters.side !== ALL_SIDES;

// The rows of a tab before paging: the offline tab lists the pinned copies (newest first), each as
// its catalogue row when the catalogue has one; "最近浏览" keeps the recent list's order.
export function tabRows({tab, catalogueRows, status, library, filters}) {
    if (tab === "offline") {
        const byId = new Map(catalogueRows.map((row) => [row.id, row]));
        const rows = pinnedEntries(status).map((entry) => byId.get(entry.id) ?? storedRow(entry));
        return filterRows(rows, filters);
    }
    if (tab === "recent") {
        const byId = new Map(catalogueRows.map((row) => [row.id, row]));
        const rows = library.recentIds.map((id) => byId.get(id)).filter(Boolean);
        return filterRows(rows, filters);
    }
    return filterRows(catalogueRows, { ...filters, favoritesOnly: tab === "favorites" }, library.favoriteIds);
}

export const moreText = (shown, total) => `再看 ${Math.min(PAGE_SIZE, total - shown)} 个点位`;

export const countText = (count, tab) =>
    `${count.toLocaleString("zh-CN")} 个${TABS.find((entry) => entry.id === tab).noun}`;

// The empty state of a tab: [title, first line, second line, action].
export function emptyState(tab, library, pinnedCount) {
    if (tab === "favorites" && library.favoriteIds.length === 0) {
        return ["把常用点位留在手边", "点一下星标，下次就能在这里找到。", "收藏保存在这台电脑。", "浏览点位"];
    }
    if (tab === "recent" && library.recentIds.length === 0) {
        return ["接着上次的思路", "看过的点位会保留在这里，", "下一回合，快速找回来。", "浏览点位"];
    }
    if (tab === "offline" && pinnedCount === 0) {
        return ["把常用点位存进这台电脑", "在点位详情里点「离线保存」，", "断网时也能秒开站位与瞄点。", "浏览点位"];
    }
    return ["没有找到匹配的点位", "试试其他关键词，或放宽筛选条件。", "", "清除筛选"];
}
