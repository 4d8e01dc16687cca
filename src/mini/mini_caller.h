#pragma once

#include "common/result.h"

#include <string_view>

namespace kavrion::shell {
class App;
struct CallOrigin;
}

namespace kavrion::mini {

inline constexpr std::string_view unreadable_mini_caller_text = "无法识别助手窗口来源";
inline constexpr std::string_view not_mini_caller_text = "此操作仅供本地助手使用";

// The caller check of the assistant's and the offline store's commands: the assistant's page
// ("/mini/index.html", whatever its query) as one of the application's own pages, in the ball, the
// panel or the card.
Result<void> require_mini_caller(shell::App& app, shell::CallOrigin const& origin);

}
