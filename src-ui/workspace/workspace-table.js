// The client's full workspaces and the official site's paths each of them shows, and the site's
// sign-in pages. The native side's link checks and the page adapter of the workspace views are
// written from this module when the client is built, so it holds plain data and imports nothing.
export const FULL_MAPS = "full-maps";
export const FULL_TACTICS = "full-tactics";
export const FULL_TRAINING = "full-training";
export const FULL_COMMUNITY = "full-community";
export const FULL_FAVORITES = "full-favorites";
export const FULL_TOOLS = "full-tools";

function route(id, prefixes, exact) {
    return Object.freeze({ id, prefixes: Object.freeze(prefixes), exact: Object.freeze(exact) });
}

// Tried in this order; the first row whose exact path or prefix matches wins. A prefix takes the
// path itself and every page below it.
export const WORKSPACE_ROUTES = Object.freeze([
    route(FULL_MAPS, ["/maps", "/lineups"], []),
    route(FULL_TACTICS, ["/tactics"], []),
    route(FULL_TRAINING, ["/training"], ["/aim-duel", "/aim-demo", "/preaim"]),
    route(FULL_COMMUNITY, ["/community"], []),
    route(FULL_FAVORITES, [], ["/favorites"]),
    route(
        FULL_TOOLS,
        ["/tournaments", "/events/champions-shanghai-2026", "/partners", "/transfer", "/users", "/agents"],
        [
            "/crosshairs",
            "/game",
            "/next-round",
            "/submit",
            "/ranking",
            "/profile",
            "/about",
            "/support",
            "/contact",
            "/theme-song",
            "/terms",
            "/privacy",
        ],
    ),
]);

export const LOGIN_PATHS = Object.freeze([
    "/login",
    "/register",
    "/verify-email",
    "/auth/complete",
    "/reset-password",
    "/forgot-password",
]);
