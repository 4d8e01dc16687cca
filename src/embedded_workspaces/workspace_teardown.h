#pragma once

// Ending a workspace: its page stopped, its login cookie gone, its records removed, and the main page
// told when the user or a change of login ended it.

#include "common/result.h"
#include "site/workspace_ids.h"

#include <array>
#include <string>
#include <string_view>

namespace kavrion {
struct ClientState;
}

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

namespace close_reason {
    inline constexpr std::string_view closed = "closed";
    inline constexpr std::string_view session_changed = "session-changed";
    inline constexpr std::string_view replaced = "replaced";
    inline constexpr std::string_view create_failed = "create-failed";
    inline constexpr std::string_view bootstrap_failed = "bootstrap-failed";
    inline constexpr std::string_view navigation_failed = "navigation-failed";
}

inline constexpr std::string_view workspace_invalidated_event = "workspace-invalidated";
inline constexpr std::string_view close_failed_text = "无法关闭旧工作区会话，请完全退出客户端后重试";

// The order in which an invalidation stops, then tears down, the full workspaces.
inline constexpr std::array<std::string_view, 6> invalidation_order { site::full_tactics, site::full_maps,
    site::full_training, site::full_community, site::full_favorites, site::full_tools };

// From a task holding the workspace lock. Never stops half-way: the registry entry goes first (so
// the view's callbacks go stale at once), the view is stopped, its login cookie cleared and it is
// closed, then its view record goes and, for "closed" and "session-changed", the main page is
// told. The result is the cookie clearing's failure, or the close's, which replaces it.
Result<void> close_workspace_session(shell::App& app, std::string_view id, std::string_view reason);

// After a change of the login: takes the workspace lock itself, makes every view stale, stops every
// page, then tears down the six full workspaces in order; the first failure is the result.
Result<void> invalidate_all_workspaces(shell::App& app);

// The close command: a full workspace through close_workspace_session, any other id that labels
// allow by closing its view and forgetting its record only.
Result<void> close_workspace(shell::App& app, ClientState& client, std::string const& id);

}
