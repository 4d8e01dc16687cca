#pragma once

#include "common/guarded.h"
#include "tasks/task_lock.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion {

inline constexpr std::string_view initial_theme = "light";
inline constexpr std::string_view initial_language = "zh-CN";
// What the commands that need ClientState answer once a holder of its plain lock failed.
inline constexpr std::string_view client_state_unavailable_text = "工作区状态不可用";

// One workspace view open in the main window.
struct WorkspaceView {
    std::string url;
    std::optional<std::string> title;
    bool visible = false;
};

struct ClientStatus {
    std::string theme { initial_theme };
    std::string language { initial_language };
    std::optional<std::string> active_workspace;
    std::map<std::string, WorkspaceView> workspaces;
    bool main_window_hidden = false;
};

// The user-interface theme and language and the open workspace views of the main window.
struct ClientState {
    Guarded<ClientStatus> status;
    // Held for their whole run by the workspace commands and the theme and language commands.
    tasks::TaskLock command_lock;
};

}
