#pragma once

#include <string_view>

namespace kavrion {

// Window labels route events and decide caller checks.
inline constexpr std::string_view main_window_label = "main";

}
