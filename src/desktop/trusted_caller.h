#pragma once

#include "common/result.h"

#include <string_view>

namespace kavrion {

namespace shell {
    class App;
    struct CallOrigin;
}

inline constexpr std::string_view unreadable_caller_text = "无法识别窗口来源";
inline constexpr std::string_view untrusted_caller_text = "此页面无权调用桌面功能";

// The caller check of the main window's commands: only the window "main" showing one of the
// application's own pages.
Result<void> require_trusted_caller(shell::App& app, shell::CallOrigin const& origin);

}
