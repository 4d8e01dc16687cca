#pragma once

// What the workspace views tell the main page about their pages: every event goes to "main" only.

#include "common/url.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

namespace workspace_event {
    inline constexpr std::string_view navigation = "workspace-navigation";
    inline constexpr std::string_view loaded = "workspace-loaded";
    inline constexpr std::string_view login_required = "workspace-login-required";
    inline constexpr std::string_view open_request = "workspace-open-request";
    inline constexpr std::string_view navigation_blocked = "workspace-navigation-blocked";
    inline constexpr std::string_view error = "workspace-error";
    inline constexpr std::string_view quick_open = "desktop-quick-open";
}

inline constexpr std::string_view load_failed_code = "network";
inline constexpr std::string_view load_failed_text = "页面未能加载，请检查网络后重试";

// Records the page (and the title, when one is given; a new address without one clears it) of an
// open workspace and tells the main page with event ("workspace-navigation" or
// "workspace-loaded"). A load may start the training presentation the user asked for.
void report_workspace_page(
    shell::App& app, std::string_view id, Url const& url, std::optional<std::string> title, std::string_view event);

// A move the view may not make: a sign-in page, another workspace's page or the site root become
// requests for the main page, anything else is reported as blocked. A sign-in page also starts
// the end of the login the view was opened under.
void report_blocked_navigation(shell::App& app, std::string_view id, std::string const& url, bool popup);

// Only for an open workspace.
void emit_workspace_error(shell::App& app, std::string_view id, std::string_view code, std::string_view message,
    std::optional<std::string> url);

// Ctrl+K in a view: the main page opens its quick search, {"source": id}.
void emit_quick_open(shell::App& app, std::string_view id);

}
