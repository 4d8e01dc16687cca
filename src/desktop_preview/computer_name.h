#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::desktop_preview {

// The host name as the page shows it: 1..255 UTF-16 units of well-formed text, white space trimmed
// at both ends, nothing left empty and no control character (below U+0020, U+007F..U+009F).
std::optional<std::string> normalize_computer_name(std::string_view host_name);

}
