#pragma once

#include <string_view>

namespace kavrion {

// How a start that cannot go on ends: this line, then the error's description, on standard error.
inline constexpr int fatal_exit_code = 101;
inline constexpr std::string_view startup_failure_text = "无法启动Kavrion桌面版";

}
