#pragma once

#include <string_view>

namespace kavrion {

// What a refused caller is told: by the main window's caller check, and by the shell itself when a
// page that is not one of the application's own posts a message.
inline constexpr std::string_view unreadable_caller_text = "无法识别窗口来源";
inline constexpr std::string_view untrusted_caller_text = "此页面无权调用桌面功能";

}
