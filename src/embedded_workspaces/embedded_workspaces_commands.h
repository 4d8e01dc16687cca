#pragma once

// The workspace commands of the main page. Each body runs after its arguments were read and its
// caller checked.

#include "commands/command_entry.h"
#include "common/result.h"
#include "records/workspace_records.h"

#include <optional>
#include <span>
#include <string>

namespace kavrion {

struct ClientState;

namespace native_api {
    struct ApiState;
}

}

namespace kavrion::embedded_workspaces {

// Shows an open workspace at a rectangle of the main window's client area, in a theme.
Result<void> activate_workspace(shell::App& app, native_api::ApiState& api, ClientState& client, std::string const& id,
    records::Bounds const& bounds, std::string const& theme);
// Shows the workspace again where it was last placed; without an id the active one, if any.
Result<void> show_workspace(
    shell::App& app, native_api::ApiState& api, ClientState& client, std::optional<std::string> const& id);
// Hides every workspace view, unless an id is given that is not the active workspace.
Result<void> hide_workspace(shell::App& app, ClientState& client, std::optional<std::string> const& id);
// Moves a workspace view, shown or hidden; without an id the active one, if any.
Result<void> resize_workspace(shell::App& app, native_api::ApiState& api, ClientState& client,
    records::Bounds const& bounds, std::optional<std::string> const& id);

// The workspace commands of the main page: open_workspace, activate_workspace, show_workspace,
// hide_workspace, resize_workspace, navigate_embedded_workspace, navigate_tactics_workspace,
// workspace_action, get_embedded_location, native_status and close_workspace.
std::span<commands::CommandEntry const> embedded_workspaces_commands();

}
