// The pointer skin page: an animated preview of the chosen agent pack, the chooser of all packs, the
// apply and restore buttons and a status line saying which pack is in place. The native side holds
// no state for the page between commands; every answer is a fresh status.
import "../i18n/i18n-cursor-messages.js";
import {getLocale, onLocaleChange} from "../i18n/i18n.js";
import {createRedrawHold} from "../common/redraw-hold.js";
import {readLocal, writeLocal} from "../common/ui.js";
import {createPointerAnimation} from "./cursor-animation.js";
import {pageMarkup} from "./cursor-markup.js";
import {cursorPageModel, findPack, packName, packs, TEXTS} from "./cursor-model.js";

export {
    cellOrigin, cursorPageModel, findPack, frameIndex, packName, packs, roleName, roleOf, ROLE_NAMES,
} from "./cursor-model.js";

export const STORAGE_KEY = "kavrion.desktop.cursors.v1";
const COMMANDS = Object.freeze({
    status: "cursor_skin_status",
    apply: "cursor_skin_apply",
    restore: "cursor_skin_restore",
    settings: "diagnostics_open_settings",
});
const POINTER_SETTINGS = "mouse-pointer";
const KEY_MOVES = Object.freeze({
    ArrowRight: (index) => index + 1,
    ArrowLeft: (index) => index - 1,
    ArrowDown: (index, columns) => index + columns,
    ArrowUp: (index, columns) => index - columns,
    Home: () => 0,
    End: () => Infinity,
});

function storedChoice() {
    const stored = readLocal(STORAGE_KEY, {});
    return {
        pack: findPack(stored?.pack)?.id ?? null,
        backdrop: stored?.backdrop === "dark" ? "dark" : "light",
    };
}

function rejectionText(error) {
    if (typeof error === "string") {
        return error;
    }
    return typeof error?.message === "string" && error.message !== "" ? error.message : TEXTS.statusFailed;
}

export function createCursorSkins(host, { native, invoke, notify }) {
    const document = host.ownerDocument;
    let { pack: chosen, backdrop } = storedChoice();
    let status = null;
    let busy = null;
    let epoch = 0;
    let visible = false;
    let disposed = false;
    let hovered = null;
    let model = cursorPageModel({ selected: chosen, status, native, busy });
    const animation = createPointerAnimation(host, {
        isAnimated: (canvas) => canvas.dataset.kind === "stage" || canvas.dataset.pack === model.shown.id
            || canvas.dataset.pack === hovered,
    });

    function store() {
        writeLocal(STORAGE_KEY, { pack: chosen, backdrop });
    }

    function focusInside() {
        return host.contains(document.activeElement) && document.activeElement !== host;
    }

    // The focused element, as what finds it again in the new markup.
    function focusedSelector() {
        const active = document.activeElement;
        if (!focusInside() || !active.dataset?.action) {
            return null;
        }
        const { action, pack, backdrop: shade } = active.dataset;
        return `[data-action="${action}"]${pack ? `[data-pack="${pack}"]` : ""}${shade ? `[data-backdrop="${shade}"]` : ""}`;
    }

    function centreChosenTile() {
        const chooser = host.querySelector(".cursor-chooser");
        const tile = chooser?.querySelector('[aria-checked="true"]');
        if (tile && chooser.scrollWidth > chooser.clientWidth) {
            chooser.scrollLeft = tile.offsetLeft - chooser.offsetLeft + (tile.offsetWidth - chooser.clientWidth) / 2;
        }
    }

    // The page is drawn whole; never between a press and its release.
    const redraws = createRedrawHold(host);
    const render = redraws.hold(() => {
        if (disposed) {
            return;
        }
        model = cursorPageModel({ selected: chosen, status, native, busy });
        const focused = focusedSelector();
        host.innerHTML = pageMarkup(model, { backdrop, locale: getLocale() });
        if (focused) {
            host.querySelector(focused)?.focus();
        }
        centreChosenTile();
        animation.attach();
        animation.run(visible);
    });

    async function refresh() {
        if (!native || busy) {
            render();
            return;
        }
        const mine = ++epoch;
        let reply;
        let failed = false;
        try {
            reply = await invoke(COMMANDS.status, {});
        } catch {
            failed = true;
        }
        if (disposed || mine !== epoch) {
            return;
        }
        status = failed ? null : reply;
        if (failed) {
            notify(TEXTS.statusFailed);
        } else if (chosen === null && findPack(reply?.pack)) {
            chosen = reply.pack;
            store();
        }
        if (visible) {
            render();
        }
    }

    async function run(action) {
        if (busy || !native) {
            return;
        }
        const hadFocus = focusInside();
        const pack = model.shown;
        busy = action;
        epoch += 1;
        render();
        let reply;
        let error = null;
        try {
            reply = await (action === "apply" ? invoke(COMMANDS.apply, { pack: pack.id }) : invoke(COMMANDS.restore, {}));
        } catch (reason) {
            error = { reason };
        }
        if (disposed) {
            return;
        }
        busy = null;
        if (error) {
            render();
            notify(rejectionText(error.reason));
        } else {
            epoch += 1;
            status = reply;
            render();
            if (action === "apply") {
                notify(TEXTS.applied, { name: packName(pack, getLocale()) });
            } else {
                notify(TEXTS.restored);
            }
        }
        if (hadFocus && !focusInside()) {
            host.querySelector('[data-action="apply"]')?.focus();
        }
        if (error) {
            await refresh();
        }
    }

    function choose(id) {
        chosen = id;
        store();
        render();
    }

    function openSettings() {
        if (native) {
            invoke(COMMANDS.settings, { section: POINTER_SETTINGS }).catch(() => {
                if (!disposed) {
                    notify(TEXTS.settingsFailed);
                }
            });
        }
    }

    // The chooser's columns: one in the narrow layout's single scrolling row, else as many as fit.
    function chooserColumns() {
        const chooser = host.querySelector(".cursor-chooser");
        if (document.defaultView.getComputedStyle(chooser).gridAutoFlow.startsWith("column")) {
            return 1;
        }
        const tile = chooser.querySelector(".cursor-tile")?.getBoundingClientRect().width ?? 0;
        return tile > 0 ? Math.max(1, Math.round(chooser.getBoundingClientRect().width / tile)) : 1;
    }

    function onKeyDown(event) {
        const tile = event.target?.closest?.(".cursor-tile");
        if (!tile || !host.contains(tile) || !Object.hasOwn(KEY_MOVES, event.key)) {
            return;
        }
        event.preventDefault();
        const list = packs();
        const index = list.findIndex((pack) => pack.id === tile.dataset.pack);
        const next = Math.min(list.length - 1, Math.max(0, KEY_MOVES[event.key](index, chooserColumns())));
        choose(list[next].id);
        host.querySelector(`.cursor-tile[data-pack="${list[next].id}"]`)?.focus();
    }

    function onClick(event) {
        const button = event.target?.closest?.("button[data-action]");
        if (!button || !host.contains(button) || button.disabled) {
            return;
        }
        const { action } = button.dataset;
        if (action === "apply" || action === "restore") {
            run(action);
        } else if (action === "size") {
            openSettings();
        } else if (action === "choose" && findPack(button.dataset.pack)) {
            choose(button.dataset.pack);
        } else if (action === "backdrop") {
            backdrop = button.dataset.backdrop === "dark" ? "dark" : "light";
            store();
            render();
        }
    }

    function onPointerOver(event) {
        hovered = event.target?.closest?.(".cursor-tile")?.dataset.pack ?? null;
    }

    function onPointerLeave() {
        hovered = null;
    }

    const listeners = Object.entries({
        click: onClick,
        keydown: onKeyDown,
        mouseover: onPointerOver,
        mouseleave: onPointerLeave,
    });
    listeners.forEach(([type, listener]) => host.addEventListener(type, listener));
    const stopLocale = onLocaleChange(() => visible && render());

    return {
        render,
        setVisible(value) {
            visible = Boolean(value);
            if (visible) {
                render();
                refresh();
            } else {
                animation.stop();
            }
        },
        destroy() {
            disposed = true;
            epoch += 1;
            redraws.stop();
            animation.destroy();
            stopLocale();
            listeners.forEach(([type, listener]) => host.removeEventListener(type, listener));
            host.replaceChildren();
        },
    };
}
