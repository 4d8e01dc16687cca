#pragma once

// The workspace commands of the main page: bodies and argument readers. Each body runs after the
// table has read its arguments and checked its caller.

#include "commands/command_call.h"
#include "common/result.h"
#include "records/workspace_records.h"

#include <optional>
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

// open_workspace {id, path, bounds, theme, entryMode}, close_workspace {id}.
Result<commands::BoundCommand> read_open_workspace(commands::CommandCall const& call);
Result<commands::BoundCommand> read_close_workspace(commands::CommandCall const& call);

// activate_workspace {id, bounds, theme}, show_workspace {id}, hide_workspace {id},
// resize_workspace {bounds, id}.
Result<commands::BoundCommand> read_activate_workspace(commands::CommandCall const& call);
Result<commands::BoundCommand> read_show_workspace(commands::CommandCall const& call);
Result<commands::BoundCommand> read_hide_workspace(commands::CommandCall const& call);
Result<commands::BoundCommand> read_resize_workspace(commands::CommandCall const& call);

// navigate_embedded_workspace {id, path}, navigate_tactics_workspace {path}, workspace_action
// {id, action}, get_embedded_location {id}, native_status {}.
Result<commands::BoundCommand> read_navigate_embedded_workspace(commands::CommandCall const& call);
Result<commands::BoundCommand> read_navigate_tactics_workspace(commands::CommandCall const& call);
Result<commands::BoundCommand> read_workspace_action(commands::CommandCall const& call);
Result<commands::BoundCommand> read_get_embedded_location(commands::CommandCall const& call);
Result<commands::BoundCommand> read_native_status(commands::CommandCall const& call);

}
