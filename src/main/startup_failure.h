#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kavrion {

// How a start that cannot go on ends: this line, then the error's description, on standard error.
inline constexpr int fatal_exit_code = 101;
inline constexpr std::string_view startup_failure_text = "无法启动Kavrion桌面版";

// Ends a start that cannot go on, from any thread and at once, with that line and the reason.
[[noreturn]] inline void end_failed_start(std::string_view reason)
{
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(startup_failure_text.size()), startup_failure_text.data(),
        static_cast<int>(reason.size()), reason.data());
    std::fflush(stderr);
    std::_Exit(fatal_exit_code);
}

}
