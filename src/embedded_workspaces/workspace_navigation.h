#pragma once

#include "common/result.h"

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

inline constexpr std::string_view open_full_workspace_first_text = "请先打开完整工作区";
inline constexpr std::string_view workspace_switching_text = "工作区正在切换";
inline constexpr std::string_view navigation_not_started_text = "工作区链接暂时无法打开";

// Loads one of the workspace's own links in its open view, on the official host the view was
// opened on. Returns once the navigation is handed to the view, without waiting for the page.
Result<void> navigate_workspace(
    shell::App& app, native_api::ApiState& api, ClientState& client, std::string_view id, std::string_view link);

}
