import {SITE_ORIGIN} from "../data/media.js";
import {Icon} from "../look/Icon.jsx";
import {sizeText} from "../offline/offline-format.js";
import {lineupOfflineState} from "../offline/offline-view.js";
import {countText, emptyState, filtersSet, moreText} from "./browse-rows.js";
import {Filters, SearchField, Tabs} from "./BrowseFilters.jsx";
import {RowCard} from "./RowCard.jsx";

const SKELETONS = 3;
export const SITE_MAPS = `${SITE_ORIGIN}/maps`;

export const keyHint = (hotkey) => hotkey.split("+").join(" + ");

function Heading({browse, firstLoad}) {
    const {tab, rows, filters, catalogue, loading, status} = browse;
    let note = "";
    if (tab === "offline") {
        note = status.totalBytes > 0 ? sizeText(status.totalBytes) : "";
    } else if (catalogue?.stale) {
        note = "本地缓存";
    }
    return (
        <div className="results-heading">
            <h2>{firstLoad ? "载入点位目录" : countText(rows.length, tab)}</h2>
            {!firstLoad && note && <span className="results-note">{note}</span>}
            {filtersSet(filters) ? (
                <button type="button" className="text-button" onClick={browse.clearFilters}>清除筛选</button>
            ) : (
                <button
                    type="button"
                    className="icon-button"
                    aria-label="刷新点位目录"
                    title="刷新点位目录"
                    disabled={loading}
                    onClick={() => browse.load(true)}
                >
                    <Icon name="refresh" size={15} />
                </button>
            )}
        </div>
    );
}

function EmptyState({title, lines, action, onAction}) {
    return (
        <div className="empty-state">
            <p className="empty-title">{title}</p>
            {lines.filter(Boolean).map((line) => <p key={line}>{line}</p>)}
            <button type="button" className="text-button" onClick={onAction}>{action}</button>
        </div>
    );
}

function ListArea({browse, firstLoad}) {
    const {tab, rows, catalogue, error, pageSize, library, view, pinnedCount} = browse;
    const offlineTab = tab === "offline";
    if (firstLoad) {
        return (
            <div className="row-skeletons" role="status" aria-label="正在载入点位">
                {Array.from({ length: SKELETONS }, (_, index) => <span key={index} className="row-skeleton" />)}
            </div>
        );
    }
    if (error && !catalogue && !offlineTab) {
        return pinnedCount > 0 ? (
            <EmptyState title="暂时无法连接点位库" lines={[error]} action={`查看 ${pinnedCount} 个离线点位`} onAction={() => browse.setTab("offline")} />
        ) : (
            <EmptyState title="暂时无法连接点位库" lines={[error]} action="重新加载" onAction={() => browse.load(true)} />
        );
    }
    if (rows.length === 0) {
        const [title, first, second, action] = emptyState(tab, library, pinnedCount);
        return <EmptyState title={title} lines={[first, second]} action={action} onAction={action === "浏览点位" ? browse.browseAll : browse.clearFilters} />;
    }
    const favorites = new Set(library.favoriteIds);
    return (
        <>
            <ul className="row-list">
                {rows.slice(0, pageSize).map((row) => (
                    <RowCard
                        key={row.id}
                        row={row}
                        favorite={favorites.has(row.id)}
                        offlineState={lineupOfflineState(view, row.id)}
                        onOpen={browse.open}
                        onStar={browse.star}
                    />
                ))}
            </ul>
            {rows.length > pageSize && (
                <button type="button" className="more-button" onClick={browse.more}>{moreText(pageSize, rows.length)}</button>
            )}
        </>
    );
}

function Footer({mini, status}) {
    const {hotkeyError, settings} = mini.state;
    let left;
    if (hotkeyError) {
        left = (
            <button type="button" className="footer-warning" title={hotkeyError} onClick={() => mini.action("mini_open_panel", { view: "settings" })}>
                快捷键不可用 · 设置
            </button>
        );
    } else if (status.active) {
        const waiting = status.queue.length > 0 ? ` · 还有 ${status.queue.length} 个` : "";
        left = <span>{`离线保存 ${status.active.done}/${status.active.total || "…"}${waiting}`}</span>;
    } else {
        left = <span><kbd className="key-hint">{keyHint(settings.hotkey)}</kbd> 随时唤起</span>;
    }
    return (
        <footer className="panel-footer">
            {left}
            <button type="button" className="text-button" onClick={() => mini.action("mini_open_external", { url: SITE_MAPS })}>
                完整网站
                <Icon name="external" size={13} />
            </button>
        </footer>
    );
}

// The catalogue list with its search, tabs and filters, and the footer under it.
export function BrowseView({browse, mini, searchRef, listRef}) {
    const firstLoad = browse.loading && !browse.catalogue && browse.tab !== "offline";
    return (
        <>
            <section className="browse-view panel-view" aria-label="点位列表">
                <div className="browse-controls">
                    <SearchField ref={searchRef} query={browse.filters.query} onQuery={(query) => browse.setFilters({ ...browse.filters, query })} />
                    <Tabs tab={browse.tab} counts={browse.counts} onTab={browse.setTab} />
                    <Filters filters={browse.filters} onFilters={browse.setFilters} />
                </div>
                <Heading browse={browse} firstLoad={firstLoad} />
                <div className="browse-list" ref={listRef}>
                    {browse.error && browse.catalogue && (
                        <p className="load-error" role="alert">
                            {browse.error}
                            <button type="button" className="text-button" onClick={() => browse.load(true)}>重试</button>
                        </p>
                    )}
                    <ListArea browse={browse} firstLoad={firstLoad} />
                </div>
            </section>
            <Footer mini={mini} status={browse.view.status} />
        </>
    );
}
