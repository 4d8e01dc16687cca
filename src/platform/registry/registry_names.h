#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::registry {

// The form under which key names and value names are compared: each code point case-folded.
// Text that is not UTF-8 folds to nothing and so names nothing.
std::optional<std::string> fold_name(std::string_view name);

// The folded names of a key path's keys, outermost first; nothing when a name is empty (a leading,
// trailing or doubled backslash) or the path is not UTF-8.
std::optional<std::vector<std::string>> fold_key_path(std::string_view path);

}
