// The home page's activity section: the recent items and the favourite lineups as rows, with their
// tabs, empty states and footer. Markup only; the home page's click handler acts on the data- markers.
import {contentImageSources} from "../content/content.js";
import {getLocale, html, t} from "../i18n/i18n.js";
import {displayTask, taskGameLabel, taskSubtitleParts} from "../tasks/task-display.js";
import {escapeHtml, icon} from "../common/ui.js";

const ROW_LIMIT = 7;
const MINUTE = 60 * 1000;
const MINUTES_PER_HOUR = 60;
const MINUTES_PER_DAY = 24 * MINUTES_PER_HOUR;

const KIND_ICONS = Object.freeze({ lineup: "map", map: "map", strategy: "layers", workspace: "grid" });
const KIND_CAPTIONS = Object.freeze({ strategy: "战术板", lineup: "点位教程", map: "地图点位", workspace: "工作区" });

export const TABS = Object.freeze({recent: "recent", favorites: "favorites"});

// How long ago an item was opened: minutes, then hours, then its date in the page's language.
export function relativeTime(openedAt, now = Date.now()) {
    if (typeof openedAt !== "number" || !Number.isFinite(openedAt)) {
        return "";
    }
    const minutes = Math.floor((now - openedAt) / MINUTE);
    if (minutes < 1) {
        return t("刚刚");
    }
    if (minutes < MINUTES_PER_HOUR) {
        return t("{count} 分钟前", { count: minutes });
    }
    if (minutes < MINUTES_PER_DAY) {
        return t("{count} 小时前", { count: Math.floor(minutes / MINUTES_PER_HOUR) });
    }
    const date = new Date(openedAt);
    return Number.isNaN(date.getTime())
        ? ""
        : new Intl.DateTimeFormat(getLocale(), { month: "numeric", day: "numeric" }).format(date);
}

// A bold title over a small caption, both shown as text.
export function copy(title, caption, className = "") {
    const classes = className ? ` class="${className}"` : "";
    return `<span${classes}><strong>${escapeHtml(title)}</strong><small>${escapeHtml(caption)}</small></span>`;
}

function isPinnable(row) {
    return row.kind === "lineup" && Number.isSafeInteger(row.id) && row.id > 0;
}

function thumbnail(row) {
    const source = contentImageSources(row.previewImage).thumbnail;
    const content = source ? `<img src="${escapeHtml(source)}" alt="" loading="lazy" />`
                           : icon(Object.hasOwn(KIND_ICONS, row.kind) ? KIND_ICONS[row.kind] : "layers");
    return `<span class="task-thumbnail">${content}</span>`;
}

function caption(row, subtitle) {
    if (subtitle) {
        return subtitle;
    }
    const mapLabel = taskGameLabel("map", row.mapId);
    if (mapLabel) {
        return mapLabel;
    }
    return Object.hasOwn(KIND_CAPTIONS, row.kind) ? t(KIND_CAPTIONS[row.kind]) : "";
}

function item(row, { tab, canPin, now }) {
    const { title, subtitle } = displayTask(row);
    const pinLabel = escapeHtml(t("把 {name} 固定到副屏", { name: title }));
    const removeLabel = escapeHtml(t("移除 {name} 的最近记录", { name: title }));
    const pin = canPin && isPinnable(row)
        ? html`<button type="button" class="icon-button task-pin" data-pin-lineup="${row.id}" title="固定到副屏"
            aria-label="${pinLabel}">${icon("monitor")}</button>`
        : "";
    const remove = tab === TABS.recent
        ? html`<button type="button" class="icon-button task-remove" data-remove-recent="${escapeHtml(row.key)}"
            title="从最近打开中移除" aria-label="${removeLabel}">${icon("close")}</button>`
        : "";
    const time = escapeHtml(relativeTime(row.openedAt, now));
    return `<div class="task-row">
        <button type="button" class="task-open" data-task-path="${escapeHtml(row.path)}">
          ${thumbnail(row)}${copy(title, caption(row, subtitle), "task-label")}<span class="task-time">${time}</span>
          ${icon("right")}
        </button>${pin}${remove}
      </div>`;
}

// The favourite lineups that the published catalogue holds, in catalogue order.
function favoriteRows(snapshot) {
    const favorites = new Set(snapshot.favorites);
    return snapshot.lineups.filter((lineup) => favorites.has(lineup.id)).map((lineup) => ({
        ...lineup,
        kind: "lineup",
        path: `/maps?lineup=${lineup.id}`,
        subtitleParts: taskSubtitleParts(lineup),
    }));
}

function emptyState({ iconName, heading, text, button, firstRun = false }) {
    const classes = firstRun ? "task-empty task-first-run" : "task-empty";
    return `<div class="${classes}">${icon(iconName)}<h3>${heading}</h3><p>${text}</p>${button}</div>`;
}

function listContent(tab, rows, { snapshot, signedIn }) {
    const favoritesTab = tab === TABS.favorites;
    const listError = snapshot.errors.favorites ?? snapshot.errors.lineups;
    if (favoritesTab && !signedIn) {
        return emptyState({
            iconName: "bookmark",
            heading: html`把常用点位留在手边`,
            text: html`登录后，直接打开你在Kavrion收藏的点位`,
            button:
                html`<button type="button" class="primary" data-workbench="login">登录账号${icon("arrow")}</button>`,
        });
    }
    if (favoritesTab && listError) {
        return emptyState({
            iconName: "wifi",
            heading: html`暂时无法读取收藏`,
            text: escapeHtml(t(listError)),
            button: html`<button type="button" class="secondary" data-workbench="refresh">重新读取</button>`,
        });
    }
    if (rows.length > 0) {
        return rows.join("");
    }
    if (favoritesTab && snapshot.loading) {
        return html`<p class="task-loading" role="status">正在读取收藏点位…</p>`;
    }
    const openMaps
        = html`<button type="button" class="primary" data-task-path="/maps">打开点位地图${icon("arrow")}</button>`;
    if (favoritesTab) {
        return emptyState({
            iconName: "bookmark",
            heading: html`还没有收藏点位`,
            text: html`在点位详情中收藏，下一次可以直接找到`,
            button: openMaps,
        });
    }
    return emptyState({
        iconName: "map",
        heading: html`从地图出发`,
        text: html`查找站位、查看瞄点和落点\n打开过的内容会自动留在这里`,
        button: openMaps,
        firstRun: true,
    });
}

function footer(tab, count) {
    if (count <= ROW_LIMIT) {
        return "";
    }
    const shown = escapeHtml(t("显示最近 {count} 项", { count: ROW_LIMIT }));
    const more = tab === TABS.favorites
        ? html`<button type="button" class="text-button" data-task-path="/favorites">查看全部收藏 →</button>`
        : html`<button type="button" class="text-button" data-workbench="search">搜索更多内容 →</button>`;
    return `<div class="task-list-footer"><span>${shown}</span>${more}</div>`;
}

function tabButton(tab, selected, label, count) {
    const badge = count === null ? "" : `<small>${escapeHtml(count)}</small>`;
    return `<button type="button" role="tab" id="task-tab-${tab}" aria-selected="${tab === selected}"
        aria-controls="task-list" data-workbench-tab="${tab}">${label}${badge}</button>`;
}

// The tabs of recent items and favourite lineups, and the list of the selected one.
export function activitySection(tab, {snapshot, signedIn, canPin, now = Date.now()}) {
    const rows = tab === TABS.favorites ? favoriteRows(snapshot) : snapshot.recents;
    const note = tab === TABS.favorites ? html`与你的Kavrion账号同步` : html`此账号在本机的记录`;
    const tabs = tabButton(TABS.recent, tab, html`最近打开`, snapshot.recents.length)
        + tabButton(TABS.favorites, tab, html`收藏点位`, signedIn ? snapshot.favorites.length : null);
    const markup = rows.slice(0, ROW_LIMIT).map((row) => item(row, { tab, canPin, now }));
    return html`<section class="task-activity" aria-label="最近内容与收藏">
        <div class="task-section-bar">
          <div class="task-tabs" role="tablist" aria-label="内容类型">${tabs}</div>
          <span class="task-local-note">${note}</span>
        </div>
        <div class="task-list" id="task-list" role="tabpanel" aria-labelledby="task-tab-${tab}">${
        listContent(tab, markup, { snapshot, signedIn })}</div>${footer(tab, rows.length)}
      </section>`;
}
