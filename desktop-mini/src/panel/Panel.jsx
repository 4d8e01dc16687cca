import {useCallback, useEffect, useMemo, useRef, useState} from "react";
import {isNative} from "../bridge.js";
import {useCardState} from "../card/card-state.js";
import {LineupLibrary} from "../data/library.js";
import {LineupDataClient} from "../data/lineup-data-client.js";
import {BrandMark} from "../look/BrandMark.jsx";
import {Icon} from "../look/Icon.jsx";
import {pinnedEntries} from "../offline/offline-view.js";
import {readOfflinePrefs, toggleFavorite} from "../offline/offline-prefs.js";
import {useOfflineStatus} from "../offline/use-offline-status.js";
import {SettingsView} from "../settings/SettingsView.jsx";
import {EMPTY_FILTERS, PAGE_SIZE, tabRows} from "./browse-rows.js";
import {BrowseView} from "./BrowseView.jsx";
import {DetailView} from "./DetailView.jsx";
import {useCatalogue, useDetail} from "./panel-loads.js";
import {usePanelKeys} from "./panel-keys.js";

function Header({mini, settingsShown}) {
    return (
        <header className="panel-header">
            <BrandMark />
            <span className="panel-brand">Kavrion</span>
            <span className="panel-divider" aria-hidden="true" />
            <span className="panel-caption">点位速查</span>
            <span className="panel-header-actions">
                <button
                    type="button"
                    className="icon-button"
                    aria-label="偏好设置"
                    title="偏好设置"
                    aria-pressed={settingsShown}
                    onClick={() => mini.action("mini_open_panel", { view: settingsShown ? "home" : "settings" })}
                >
                    <Icon name="settings" size={17} />
                </button>
                <button type="button" className="icon-button" aria-label="收起面板" title="收起面板" onClick={() => mini.action("mini_close_panel")}>
                    <Icon name="close" size={17} />
                </button>
            </span>
        </header>
    );
}

// The assistant's panel: the lineup catalogue, one lineup's tutorial and the settings.
export function Panel({mini}) {
    const {state} = mini;
    const [client] = useState(() => new LineupDataClient());
    const [library] = useState(() => new LineupLibrary());
    const [snapshot, setSnapshot] = useState(() => library.getSnapshot());
    const [prefs, setPrefs] = useState(readOfflinePrefs);
    const {view} = useOfflineStatus();
    const card = useCardState();
    const [tab, setTabValue] = useState("all");
    const [filters, setFiltersValue] = useState(EMPTY_FILTERS);
    const [pageSize, setPageSize] = useState(PAGE_SIZE);
    const [selected, setSelected] = useState(null);
    const [retry, setRetry] = useState(0);
    const searchRef = useRef(null);
    const listRef = useRef(null);

    const open = state.panelOpen || !isNative;
    const settingsShown = state.panelView === "settings";
    const catalogueLoad = useCatalogue(client, state.panelOpen);
    const storedAt = view.status.entries.find((entry) => entry.id === selected?.id)?.savedAt ?? 0;
    const detail = useDetail({ client, lineupId: selected?.id ?? null, active: open && !settingsShown, storedAt, retry });
    useEffect(() => () => client.dispose(), [client]);

    const pinned = pinnedEntries(view.status);
    const catalogueRows = catalogueLoad.catalogue?.lineups ?? [];
    const rows = useMemo(
        () => tabRows({ tab, catalogueRows, status: view.status, library: snapshot, filters }),
        [tab, catalogueRows, view.status, snapshot, filters],
    );

    const resetList = () => {
        setPageSize(PAGE_SIZE);
        if (listRef.current) {
            listRef.current.scrollTop = 0;
        }
    };
    const setTab = (next) => {
        setTabValue(next);
        resetList();
    };
    const setFilters = (next) => {
        setFiltersValue(next);
        resetList();
    };
    const star = useCallback(
        (id) => setSnapshot(toggleFavorite({ library, id, prefs, status: view.status, action: mini.action })),
        [library, prefs, view.status, mini.action],
    );

    usePanelKeys({ mini, browsing: !settingsShown && selected === null, searchRef });
    useEffect(() => {
        if (!state.panelOpen) {
            document.querySelectorAll("video").forEach((video) => video.pause());
        }
    }, [state.panelOpen]);

    if (isNative && !state.panelOpen) {
        return <div className="panel-stage" />;
    }

    const browse = {
        tab, rows, filters, pageSize, view, pinnedCount: pinned.length, library: snapshot,
        catalogue: catalogueLoad.catalogue, loading: catalogueLoad.loading, error: catalogueLoad.error, status: view.status,
        counts: { favorites: snapshot.favoriteIds.length, offline: pinned.length },
        load: catalogueLoad.load, setTab, setFilters, star,
        clearFilters: () => setFilters(EMPTY_FILTERS),
        browseAll: () => {
            setTab("all");
            setFilters(EMPTY_FILTERS);
        },
        more: () => setPageSize(pageSize + PAGE_SIZE),
        open: (row) => {
            setSelected(row);
            detail.clear();
            setRetry(0);
            setSnapshot(library.recordRecent(row.id));
        },
    };

    let body;
    if (settingsShown) {
        body = <SettingsView mini={mini} card={card} view={view} prefs={prefs} onPrefs={setPrefs} favoriteIds={snapshot.favoriteIds} />;
    } else if (selected) {
        const panel = {
            action: mini.action, card, view, star,
            favorite: snapshot.favoriteIds.includes(selected.id),
            back: () => setSelected(null),
            retry: () => setRetry((count) => count + 1),
        };
        body = <DetailView key={selected.id} row={selected} loads={detail} panel={panel} />;
    } else {
        body = <BrowseView browse={browse} mini={mini} searchRef={searchRef} listRef={listRef} />;
    }

    return (
        <main className="panel" aria-label="Kavrion点位速查">
            <Header mini={mini} settingsShown={settingsShown} />
            {mini.error && (
                <p className="panel-error" role="alert">
                    <span>{mini.error}</span>
                    <button type="button" className="icon-button" aria-label="关闭错误提示" title="关闭错误提示" onClick={mini.clearError}>
                        <Icon name="close" size={14} />
                    </button>
                </p>
            )}
            {body}
        </main>
    );
}
