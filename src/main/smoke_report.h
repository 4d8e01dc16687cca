#pragma once

#include <filesystem>
#include <string_view>

namespace kavrion {

// 0 when the smoke self-check report says "passed": true; 1 for anything else, an unreadable or
// malformed report included.
int smoke_exit_code(std::filesystem::path const& report);
int smoke_exit_code_of_text(std::string_view report);

}
