#pragma once

// Showing and hiding the workspace views over the main window: at most one is shown at a time. The
// view record keeps which one is active and which are marked visible, ClientState the theme they
// were given.
// None of these takes an asynchronous lock: their callers hold the workspace lock around them.

#include "common/result.h"
#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "records/workspace_records.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

inline constexpr std::string_view open_workspace_first_text = "请先打开工作区";
inline constexpr std::string_view workspace_not_loaded_text = "工作区尚未加载";
inline constexpr std::string_view workspace_login_changed_text = "工作区登录状态已变化，请重新打开工作区";

// The id the caller means, the given one or else the active one, checked as a label and against the
// open workspaces. The caller holds the view lock.
Result<std::string> resolve_workspace_label(WorkspaceViews const& views, std::optional<std::string> const& id);

// A copy of the theme and language, or client_state_unavailable_text once a holder of the lock failed.
Result<ClientStatus> read_client_status(ClientState& client);

// Marks every workspace but keep not visible first, then hides their views with media paused, in id
// order; the first failure ends it, with the later marks already cleared.
Result<void> hide_other_workspace_views(shell::App& app, std::optional<std::string_view> keep);

// Shows the workspace id as the only visible one: placed at bounds when given, themed, its media
// resumed, or paused while the main window is hidden.
Result<void> show_workspace_view(
    shell::App& app, std::string const& id, std::optional<records::Bounds> const& bounds, std::string const& theme);

}
