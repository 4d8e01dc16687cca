#pragma once

#include "common/result.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion {

struct ClientState;

namespace native_api {
    struct ApiState;
}

namespace shell {
    class App;
}

}

namespace kavrion::embedded_workspaces {

inline constexpr std::string_view unknown_workspace_action_text = "未知工作区操作";

// What each action does in the view: a script evaluated in its top document, or, without one, the
// view's own reload. Names are compared exactly.
struct WorkspaceActionRow {
    std::string_view name;
    std::string_view script;
};
inline constexpr std::array<WorkspaceActionRow, 3> workspace_action_table { {
    { "back", "history.back()" },
    { "forward", "history.forward()" },
    { "reload", "" },
} };

// Acts on the workspace id, or the active one, shown or hidden; handed to the view without waiting
// for the page.
Result<void> workspace_action(shell::App& app, native_api::ApiState& api, ClientState& client,
    std::optional<std::string> const& id, std::string const& action);

}
