#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrion::downloads {

inline constexpr std::size_t max_name_bytes = 200; // leaves room for a number and the engine's own suffixes
inline constexpr std::string_view fallback_name = "download";

// The name a download is saved under, from the one its page or its server suggests: a single file
// name of valid UTF-8, never hidden. Slashes and control characters become "_", dots and spaces at
// either end go, a name over max_name_bytes is cut short keeping its extension, and a name with
// nothing left is fallback_name.
std::string download_file_name(std::string_view suggested);

// The name tried the n-th time when the ones before are taken: the name itself for 0, then
// "report (1).pdf", "report (2).pdf" and so on, the number before the extension as browsers put it.
std::string numbered_name(std::string_view name, unsigned n);

}
