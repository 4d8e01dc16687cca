// The quick-open search: one modal dialog over maps, published lineups, the user's strategies, recent
// items and the frame's panels. Native workspace views are drawn above the page, so the active one is
// covered before the dialog shows and uncovered when it closes.
import {panels} from "./frame-panels.js";
import {LANGUAGES, t} from "../i18n/i18n.js";
import {displayTask} from "../tasks/task-display.js";
import {escapeHtml, icon} from "../common/ui.js";

const CONTENT_ROWS = 30;
const ALL_ROWS = 36;
const TYPING_MS = 100;
const KIND_ICONS = Object.freeze({ map: "map", lineup: "map", strategy: "layers", workspace: "grid" });
const KIND_LABELS
    = Object.freeze({ map: "地图", lineup: "点位", strategy: "战术", navigation: "入口", workspace: "工作区" });
const TEXTS = Object.freeze({
    loading: "正在读取点位与战术…",
    empty: "没有找到相关内容，试试地图、英雄或点位名称",
    catalogueFailed: "点位目录暂时无法更新，显示本机已有内容",
    count: "{count} 个结果",
    blank: "最近打开与常用入口",
});

function panelMatches(panel, needle) {
    return needle === "" || panel.id.includes(needle)
        || LANGUAGES.some(({ id }) => t(panel.label, null, id).toLowerCase().includes(needle));
}

/**
 * @typedef {object} SearchRow
 * @property {string} key the store's key, or "panel:" and a panel id
 * @property {string} kind "lineup", "map", "strategy", "workspace" or "navigation"
 * @property {string} title
 * @property {string} subtitle
 * @property {string} [glyph] a panel row's icon
 * @property {string} [panel] a panel row's panel
 * @property {string} [path] a store row's site path
 */

// The rows for a query: at most 30 of the store's, then the panels that match, 36 in all.
/** @returns {SearchRow[]} */
export function searchOptions(store, query) {
    const content = store.search(query).slice(0, CONTENT_ROWS).map((row) => ({...row, ...displayTask(row) }));
    const needle = query.trim().toLowerCase();
    const navigation = panels.filter((panel) => panelMatches(panel, needle)).map((panel) => ({
        key: `panel:${panel.id}`,
        kind: "navigation",
        panel: panel.id,
        title: t(panel.label),
        subtitle: t("功能入口"),
        glyph: panel.icon,
    }));
    return [...content, ...navigation].slice(0, ALL_ROWS);
}

function resultMarkup(row, index, selected) {
    const glyph = row.glyph ?? KIND_ICONS[row.kind] ?? "grid";
    const subtitle = row.subtitle ? `<small>${escapeHtml(row.subtitle)}</small>` : "";
    const kind = KIND_LABELS[row.kind] ? escapeHtml(t(KIND_LABELS[row.kind])) : "";
    return `<button type="button" id="search-result-${index}" class="search-result${selected ? " is-selected" : ""}"
        data-search-index="${index}" role="option" aria-selected="${selected}">${icon(glyph)}<span
        class="search-result-copy"><strong>${escapeHtml(row.title)}</strong>${subtitle}</span><span
        class="search-result-type">${kind}</span></button>`;
}

// `frame` gives the state, the store, the navigation and the covering of the active workspace.
export function createSearch(document, frame) {
    const dialog = document.getElementById("search-dialog");
    const input = document.getElementById("tool-search");
    const list = document.getElementById("search-results");
    const status = document.getElementById("search-status");
    let rows = [];
    let selected = 0;
    let renderedQuery = "";
    let focusBefore = null;
    let timer = null;

    function statusText(query, snapshot) {
        if (snapshot.errors?.lineups) {
            return t(TEXTS.catalogueFailed);
        }
        return query.trim() !== "" ? t(TEXTS.count, { count: rows.length }) : t(TEXTS.blank);
    }

    function renderSearch(query) {
        const keep = query === renderedQuery ? rows[selected]?.key : undefined;
        rows = searchOptions(frame.store, query);
        selected = Math.max(0, rows.findIndex((row) => row.key === keep));
        renderedQuery = query;
        const snapshot = frame.snapshot();
        if (rows.length > 0) {
            list.innerHTML = rows.map((row, index) => resultMarkup(row, index, index === selected)).join("");
        } else {
            const text = snapshot.loading ? TEXTS.loading : TEXTS.empty;
            list.innerHTML = `<p class="search-empty">${escapeHtml(t(text))}</p>`;
        }
        input.setAttribute("aria-activedescendant", rows.length > 0 ? `search-result-${selected}` : "");
        status.textContent = statusText(query, snapshot);
    }

    function selectSearch(index) {
        if (rows.length === 0) {
            return;
        }
        selected = (index + rows.length) % rows.length;
        for (const button of list.querySelectorAll(".search-result")) {
            const chosen = button.id === `search-result-${selected}`;
            button.classList.toggle("is-selected", chosen);
            button.setAttribute("aria-selected", String(chosen));
            if (chosen) {
                button.scrollIntoView?.({ block: "nearest" });
            }
        }
        input.setAttribute("aria-activedescendant", `search-result-${selected}`);
    }

    function close() {
        clearTimeout(timer);
        if (dialog.open) {
            dialog.close();
        }
    }

    function openSearch(index) {
        const row = rows[index];
        if (!row) {
            return;
        }
        close();
        if (row.kind === "navigation") {
            frame.go(row.panel);
        } else {
            frame.openPath(row.path);
        }
    }

    async function showSearch() {
        if (frame.state.view === "auth" || !frame.signedIn()) {
            return;
        }
        if (dialog.open) {
            input.focus();
            return;
        }
        const revision = frame.state.revision;
        focusBefore = document.activeElement;
        await frame.pages.cover(true);
        if (frame.state.view === "auth" || frame.state.revision !== revision) {
            await frame.pages.cover(frame.state.menu);
            return;
        }
        rows = [];
        selected = 0;
        renderedQuery = "";
        input.value = "";
        renderSearch("");
        dialog.showModal();
        input.focus();
    }

    // Navigation keys act on the list for the text as typed, not as last rendered.
    function catchUp() {
        if (input.value !== renderedQuery) {
            clearTimeout(timer);
            renderSearch(input.value);
        }
    }

    function onKey(event) {
        if (event.key === "Escape") {
            event.preventDefault();
            event.stopPropagation();
            close();
        } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
            event.preventDefault();
            catchUp();
            selectSearch(selected + (event.key === "ArrowDown" ? 1 : -1));
        } else if (event.key === "Enter" && event.target === input) {
            event.preventDefault();
            catchUp();
            openSearch(selected);
        }
    }

    input.addEventListener("input", () => {
        clearTimeout(timer);
        timer = setTimeout(() => renderSearch(input.value), TYPING_MS);
    });
    dialog.addEventListener("keydown", onKey);
    dialog.addEventListener("close", () => {
        frame.pages.cover(frame.state.menu);
        if (focusBefore?.isConnected) {
            focusBefore.focus();
        }
    });

    // The texts of the dialog that its markup holds; written again on every language change.
    function translate() {
        document.getElementById("search-title").textContent = t("搜索Kavrion");
        list.setAttribute("aria-label", t("搜索结果"));
        input.placeholder = t("搜索地图 英雄 点位或战术");
        input.setAttribute("aria-label", t("搜索点位与战术"));
        const closeButton = dialog.querySelector('[data-action="close-search"]');
        closeButton.setAttribute("aria-label", t("关闭搜索"));
        dialog.querySelector(".search-hint").textContent = t("↑ ↓ 选择　Enter 打开");
        if (dialog.open) {
            renderSearch(input.value);
        }
    }

    dialog.querySelector('[data-action="close-search"]').innerHTML = icon("close");
    document.getElementById("search-icon").innerHTML = icon("search");

    return {
        showSearch,
        openSearch,
        close,
        translate,
        isOpen: () => dialog.open,
        refresh: () => dialog.open && renderSearch(input.value),
        toggle: () => (dialog.open ? close() : showSearch()),
    };
}
