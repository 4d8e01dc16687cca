#pragma once

#include "commands/command_call.h"
#include "common/result.h"

#include <string_view>

namespace kavrion::opener {
struct UrlOpener;
}

namespace kavrion {

inline constexpr std::string_view browser_unavailable_text = "浏览器暂时无法打开";

// Opens an https link of the official site, in its normalised form, in the user's browser; nothing
// else is ever handed to the system.
Result<void> open_external(opener::UrlOpener& opener, std::string_view url);

// The command: one page argument, `url`.
Result<commands::BoundCommand> read_open_external(commands::CommandCall const& call);

}
