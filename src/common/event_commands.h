#pragma once

#include <string_view>

namespace kavrion {

// The shell's own commands with which a page subscribes to a named event and ends the subscription.
// The permission grants name them; the shell answers them.
inline constexpr std::string_view listen_event_command = "plugin:event|listen";
inline constexpr std::string_view unlisten_event_command = "plugin:event|unlisten";

}
