/*
 * Maps a site-relative path to the full workspace that owns it, and tells tactics and login pages
 * apart. Trailing slashes are stripped first, then the routes are tried in table order and the
 * first one that lists the path exactly, or has a prefix covering it, gives the id. A prefix
 * covers the path only when the path equals it or continues with "/", so no route claims a path
 * that merely starts with the same letters. Paths that no route claims give no workspace.
 */
#include "embedded_workspaces/workspace_routes.h"

#include "embedded_workspaces/workspace_ids.h"

#include <algorithm>
#include <array>
#include <span>

namespace kavrion::embedded_workspaces {

namespace {

    struct Route {
        std::string_view id;
        std::span<std::string_view const> prefixes; // the path itself or a page below it
        std::span<std::string_view const> exact;
    };

    constexpr std::array<std::string_view, 2> maps_prefixes { "/maps", "/lineups" };
    constexpr std::array<std::string_view, 1> tactics_prefixes { "/tactics" };
    constexpr std::array<std::string_view, 1> training_prefixes { "/training" };
    constexpr std::array<std::string_view, 3> training_exact { "/aim-duel", "/aim-demo", "/preaim" };
    constexpr std::array<std::string_view, 1> community_prefixes { "/community" };
    constexpr std::array<std::string_view, 1> favorites_exact { "/favorites" };
    constexpr std::array<std::string_view, 6> tools_prefixes { "/tournaments", "/events/champions-shanghai-2026",
        "/partners", "/transfer", "/users", "/agents" };
    constexpr std::array<std::string_view, 12> tools_exact { "/crosshairs", "/game", "/next-round", "/submit",
        "/ranking", "/profile", "/about", "/support", "/contact", "/theme-song", "/terms", "/privacy" };

    // Tried in this order; the first match wins.
    constexpr std::array<Route, 6> routes { {
        { full_maps, maps_prefixes, {} },
        { full_tactics, tactics_prefixes, {} },
        { full_training, training_prefixes, training_exact },
        { full_community, community_prefixes, {} },
        { full_favorites, {}, favorites_exact },
        { full_tools, tools_prefixes, tools_exact },
    } };

    constexpr std::array<std::string_view, 6> login_paths { "/login", "/register", "/verify-email", "/auth/complete",
        "/reset-password", "/forgot-password" };

    constexpr std::string_view tactics_prefix = "/tactics";

    bool has_prefix(std::string_view path, std::string_view prefix)
    {
        // The index is read only when the path is longer than the prefix. For example,
        // "/maps/ascent" is covered by "/maps", while "/mapsets" is not.
        return path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/');
    }

    bool matches(Route const& route, std::string_view path)
    {
        // A route with an empty span on either side simply never matches through that side.
        return std::ranges::find(route.exact, path) != route.exact.end()
            || std::ranges::any_of(route.prefixes, [&](std::string_view prefix) { return has_prefix(path, prefix); });
    }

}

std::string_view without_trailing_slashes(std::string_view path)
{
    // For example, "/maps//" becomes "/maps", and "/" becomes empty.
    while (path.ends_with('/'))
        path.remove_suffix(1);
    return path;
}

std::optional<std::string_view> workspace_for_path(std::string_view path)
{
    auto const stripped = without_trailing_slashes(path);
    for (auto const& route : routes) {
        if (matches(route, stripped))
            return route.id;
    }
    return std::nullopt;
}

// No stripping is needed here: "/tactics/" still matches, because the character after the prefix
// is "/".
bool is_tactics_path(std::string_view path) { return has_prefix(path, tactics_prefix); }

bool is_login_page_path(std::string_view path)
{
    auto const stripped = without_trailing_slashes(path);
    // "/" and "" strip to empty and answer false. Only an exact match of one of the six login
    // paths counts; pages below them do not.
    return !stripped.empty() && std::ranges::find(login_paths, stripped) != login_paths.end();
}

}
