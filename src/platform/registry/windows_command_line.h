#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavrion::registry {

// The arguments of a command line written for Windows, split as Windows programs split theirs: the
// program name up to its closing quote or the first blank; then arguments separated by blanks
// outside quotes, with 2n backslashes before a quote giving n and opening or closing the quotes,
// 2n+1 giving n and a literal quote, and "" inside quotes a literal quote.
std::vector<std::string> split_windows_command_line(std::string_view line);

}
