#pragma once

#include "common/result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrion {

namespace registry {
    class Registry;
}

// The switch of a launch at sign-in: the main window stays hidden until summoned.
inline constexpr std::string_view autostart_switch = "--autostart";

// The per-user Run value whose command line starts the client at sign-in.
inline constexpr std::string_view autostart_value_name = "Kavrion桌面版";
inline constexpr std::size_t max_autostart_value_bytes = 32768;

inline constexpr std::string_view autostart_not_opened_text = "无法更新开机启动设置，请检查账户权限";
inline constexpr std::string_view autostart_not_saved_text = "开机启动设置未能保存";
inline constexpr std::string_view autostart_unreadable_text = "无法读取开机启动设置";

// The running executable's full path in double quotes, then " --autostart"; when the path cannot
// be had (or is not text), the system's description of why.
Result<std::string> autostart_command_line();

// Writes the Run value (a string value holding the command line) or removes it; removing a value
// that is not there succeeds.
Result<void> write_autostart_entry(registry::Registry& registry, bool enabled);

// True only when the Run value is a string value whose text, up to its first zero, is exactly the
// command line of this executable. A missing key or value reads as false.
Result<bool> read_autostart_entry(registry::Registry& registry);

}
