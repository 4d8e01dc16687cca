/*
 * Maps site paths to workspaces and recognises the tactics and sign-in pages. Trailing slashes are
 * cut before the route and login tables are searched; is_tactics_path alone takes the path as
 * given. A prefix matches only up to a "/" boundary.
 */
#include "site/workspace_routes.h"

#include "site/workspace_ids.h"

#include <algorithm>

namespace kavrion::site {

namespace {

    constexpr std::string_view tactics_prefix = "/tactics";

    bool has_prefix(std::string_view path, std::string_view prefix)
    {
        // Boundary check: "/tactics" and "/tactics/x" match the prefix "/tactics", but "/tacticsx"
        // does not.
        return path.starts_with(prefix) && (path.size() == prefix.size() || path[prefix.size()] == '/');
    }

    bool matches(WorkspaceRoute const& route, std::string_view path)
    {
        return std::ranges::find(route.exact, path) != route.exact.end()
            || std::ranges::any_of(route.prefixes, [&](std::string_view prefix) { return has_prefix(path, prefix); });
    }

}

std::string_view without_trailing_slashes(std::string_view path)
{
    while (path.ends_with('/'))
        path.remove_suffix(1);
    return path;
}

std::optional<std::string_view> workspace_for_path(std::string_view path)
{
    auto const stripped = without_trailing_slashes(path);
    // The first matching route in table order wins.
    for (auto const& route : workspace_routes) {
        if (matches(route, stripped))
            return route.id;
    }
    return std::nullopt;
}

bool is_tactics_path(std::string_view path) { return has_prefix(path, tactics_prefix); }

bool is_login_page_path(std::string_view path)
{
    auto const stripped = without_trailing_slashes(path);
    // "/" strips to the empty path, so it is never a sign-in page.
    return !stripped.empty() && std::ranges::find(login_paths, stripped) != login_paths.end();
}

}
