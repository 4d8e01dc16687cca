// The page adapter of the client's workspace views: run at the start of every top-level document a
// workspace view loads, as part of the script the client gives the view; no page of the client loads
// it. It fits the official site's pages into the client's window and keeps links that lead to
// another workspace, to sign-in pages or off the site out of the site's own routing, so that the
// client's navigation checks see them. It reads no account data, makes no requests and calls
// nothing of the client. The build writes the configured site hosts and the workspace table into
// its packed copy.
(() => {
    "use strict";

    const HOSTS = ["@KAVRION_PRIMARY_HOST@", "@KAVRION_LEGACY_HOST@", "@KAVRION_LEGACY_WWW_HOST@"];
    const LOGIN_ROOTS = ["/login", "/register", "/forgot-password", "/reset-password", "/verify-email"];
    const NATIVE_EXACT = ["/auth/complete", "/"];
    // The client's own table of the paths each workspace shows, written in by the build: rows of
    // {id, prefixes, exact}, tried in order.
    const ROUTES = JSON.parse('@KAVRION_WORKSPACE_ROUTES_JSON@');
    const MAP_PREFERENCES_KEY = "kavrion-lineup-preferences-v1";
    const MAP_ID = /^[a-z][a-z0-9-]{0,39}$/;
    const CLIENT_CLASS = "kavrion-client";
    const STYLE_ID = "kavrion-client-style";
    const OFFSETS = [
        [".tactics-shell", "--desktop-tactics-offset"],
        [".maps-page .desktop-workspace", "--desktop-maps-offset"],
        [".aim-duel-lobby.training-home", "--desktop-training-offset"],
    ];
    const ROOT = "html.kavrion-client";
    const DETAIL = `${ROOT} .maps-page .desktop-workspace>.detail-panel`;
    const STYLE_SHEET = [
        `${ROOT} .site-header-v3,${ROOT} .site-footer-v3,${ROOT} .theme-global-toggle,${ROOT} .auth-theme-control{display:none!important}`,
        `${ROOT} .migration-alert{display:none!important}`,
        `${ROOT}{--migration-alert-mobile-height:0px!important}`,
        `${ROOT} .account-global-nav{display:contents}`,
        `${ROOT} .maps-page{padding-top:0!important}`,
        `${ROOT} .maps-page .desktop-workspace{height:calc(100dvh - var(--desktop-maps-offset,12px) - 12px)!important;min-height:0!important;width:calc(100% - 24px)!important;margin:12px auto 0!important}`,
        `${DETAIL} .detail-content{display:block!important;min-width:0!important;width:100%!important}`,
        `${DETAIL} .tutorial-gallery,${DETAIL} .detail-body{width:100%!important;min-width:0!important;max-width:100%!important}`,
        `${DETAIL} .tutorial-main{width:100%!important;max-width:100%!important;min-width:0!important;height:auto!important;min-height:0!important;aspect-ratio:16/10!important}`,
        `@media (max-width:1100px){${DETAIL} .detail-actions{display:flex;flex-wrap:wrap}${DETAIL} .detail-actions>button{flex:1 1 auto;min-width:0}}`,
        `${ROOT} .tactics-page{padding-top:0!important;min-height:100dvh}`,
        `${ROOT} .tactics-shell{height:calc(100dvh - var(--desktop-tactics-offset,0px))!important;max-height:calc(100dvh - var(--desktop-tactics-offset,0px))!important;min-height:0!important;margin-top:0!important}`,
        `${ROOT}[data-theme="light"] .tactical-workspace > .ability-dock > div > button > img{filter:brightness(0);opacity:.82}`,
        `${ROOT} .account-page{min-height:100dvh}`,
        `${ROOT} .aim-duel-header{display:flex;justify-content:flex-end;height:56px;min-height:56px}`,
        `${ROOT} .aim-duel-header>.aim-duel-brand,${ROOT} .aim-duel-header>a[href="/"]{display:none}`,
        `${ROOT} .aim-duel-lobby.training-home{min-height:calc(100dvh - var(--desktop-training-offset,56px))}`,
        `${ROOT} .aim3d-standalone{height:100dvh;min-height:0}`,
        `@media (prefers-reduced-motion:reduce){${ROOT}{scroll-behavior:auto!important}}`,
    ].join("\n");

    let page;
    try {
        page = new URL(window.location.href);
    } catch {
        return;
    }
    if (page.protocol !== "https:" || !HOSTS.includes(page.hostname) || page.port !== "" || page.username !== ""
        || page.password !== "") {
        return;
    }
    // The site's embedded frames keep their own layout and controls.
    if (window.top !== window) {
        return;
    }

    const isBelow = (path, root) => path === root || path.startsWith(`${root}/`);

    function group(pathname) {
        const path = pathname.replace(/\/+$/, "");
        const found = ROUTES.find(({exact, prefixes}) => exact.includes(path) || prefixes.some((root) => isBelow(path, root)));
        return found ? found.id : null;
    }

    const workspace = window.__KAVRION_WORKSPACE_ID__ ?? group(page.pathname);

    // Leaves the site's routing for the client's navigation checks: another origin, a sign-in page,
    // the site's root, or a page of another workspace (or of none).
    function needsNative(target) {
        let url;
        try {
            url = new URL(target, window.location.href);
        } catch {
            return false;
        }
        if (url.protocol !== "https:" || url.origin !== window.location.origin) {
            return true;
        }
        const path = url.pathname;
        if (LOGIN_ROOTS.some((root) => isBelow(path, root)) || NATIVE_EXACT.includes(path)) {
            return true;
        }
        const targetGroup = group(path);
        return targetGroup === null || targetGroup !== workspace;
    }

    const navigate = (target) => window.location.assign(new URL(target, window.location.href).href);

    document.addEventListener("click", (event) => {
        const start = event.target;
        const link = start && typeof start.closest === "function" ? start.closest("a[href]") : null;
        if (!link || link.hasAttribute("download") || !needsNative(link.getAttribute("href"))) {
            return;
        }
        event.preventDefault();
        event.stopImmediatePropagation();
        navigate(link.getAttribute("href"));
    }, true);

    const replaceState = window.history.replaceState;
    for (const name of ["pushState", "replaceState"]) {
        const original = window.history[name];
        window.history[name] = function (state, unused, address) {
            if (address !== undefined && address !== null && needsNative(address)) {
                navigate(address);
                return undefined;
            }
            return original.apply(this, arguments);
        };
    }

    // The site's map selector saves the chosen map; the address follows it, so that a reload or a
    // remembered address opens the same map.
    function followMapChoice(value) {
        let mapId;
        try {
            mapId = JSON.parse(value).mapId;
        } catch {
            return;
        }
        if (typeof mapId !== "string" || !MAP_ID.test(mapId)) {
            return;
        }
        const url = new URL(window.location.href);
        if (url.searchParams.get("mapId") === mapId && !url.searchParams.has("map")) {
            return;
        }
        url.searchParams.set("mapId", mapId);
        url.searchParams.delete("map");
        replaceState.call(window.history, window.history.state, "", url.pathname + url.search + url.hash);
    }

    function isLocalStorage(storage) {
        try {
            return storage === window.localStorage;
        } catch {
            return false;
        }
    }

    if (workspace === "@KAVRION_WORKSPACE_ID_FULL_MAPS@") {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
            const result = setItem.apply(this, arguments);
            if (isLocalStorage(this) && String(key) === MAP_PREFERENCES_KEY
                && window.location.pathname === "/maps") {
                followMapChoice(String(value));
            }
            return result;
        };
    }

    function addStyle() {
        const root = document.documentElement;
        root.classList.add(CLIENT_CLASS);
        if (document.getElementById(STYLE_ID)) {
            return;
        }
        const style = document.createElement("style");
        style.id = STYLE_ID;
        style.textContent = STYLE_SHEET;
        (document.head || root).appendChild(style);
    }

    if (document.documentElement) {
        addStyle();
    } else {
        document.addEventListener("DOMContentLoaded", addStyle, {once: true});
    }

    // The tool areas are sized to the view below whatever the site still shows above them.
    const written = new Map();
    let scheduled = 0;

    function measure() {
        scheduled = 0;
        for (const [selector, variable] of OFFSETS) {
            const element = document.querySelector(selector);
            if (!element || element.getClientRects().length === 0) {
                continue;
            }
            const fixed = window.getComputedStyle(element).position === "fixed";
            const top = Math.max(0, Math.round(element.getBoundingClientRect().top + (fixed ? 0 : window.scrollY)));
            if (written.get(variable) !== top) {
                written.set(variable, top);
                document.documentElement.style.setProperty(variable, `${top}px`);
            }
        }
    }

    function fit() {
        if (scheduled) {
            window.cancelAnimationFrame(scheduled);
        }
        scheduled = window.requestAnimationFrame(measure);
    }

    function watch() {
        measure();
        const body = document.body;
        if (typeof ResizeObserver === "function") {
            const sizes = new ResizeObserver(fit);
            if (body) {
                sizes.observe(body);
            }
            document.querySelectorAll(".migration-alert, .aim-duel-header").forEach((element) => sizes.observe(element));
        }
        if (body) {
            new MutationObserver(fit).observe(body, {
                childList: true,
                subtree: true,
                characterData: true,
                attributes: true,
                attributeFilter: ["class", "hidden"],
            });
        }
        window.addEventListener("resize", fit);
    }

    if (document.readyState !== "loading") {
        watch();
    } else {
        document.addEventListener("DOMContentLoaded", watch, {once: true});
    }
})();
