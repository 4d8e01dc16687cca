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

inline constexpr std::string_view unreadable_location_text = "无法读取当前工作区地址";
// The platform named in the status reply: the one the client runs on.
inline constexpr std::string_view status_platform = "linux";
inline constexpr std::string_view status_channel = "preview";

// Where the view of a full workspace is now, as the JSON of a WorkspaceLocation: its live address,
// the title only when it belongs to that address, the generation while registered.
Result<std::string> get_embedded_location(
    shell::App& app, native_api::ApiState& api, ClientState& client, std::string const& id);

// The client's version and the open workspaces, as JSON with its keys in ascending order.
Result<std::string> native_status(shell::App& app);

}
