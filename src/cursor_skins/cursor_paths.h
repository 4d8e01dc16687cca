#pragma once

// How pointer paths are compared: the normal form of a path text, and whether a value names a path
// inside a folder.

#include "records/registry_value.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::cursor_skins {

// Between a pointer folder and the names in it, in values written and in comparisons: the pack
// folders are paths of this system.
inline constexpr char pointer_path_separator = '/';

// "%NAME%" references replaced by the environment's values (a reference to a variable that is
// missing or not UTF-8 stays as written), with the process environment's names as they are.
std::string cursor_path_expand(std::string_view text);

// The expanded text, Unicode white space trimmed at both ends, with the full Unicode lower-case
// mapping. For comparing only: a path written into a value keeps its letter case.
std::string cursor_path_normalize(std::string_view text);

// The folder a pointer folder lies in: its text up to the last separator.
std::optional<std::string_view> cursor_parent_folder(std::string_view folder);

// The text of an Sz or ExpandSz value; none for the other kinds.
std::string const* cursor_value_text(records::cursor_skins::Value const& value);

// True when a folder is given, the value is a text (Sz or ExpandSz) and its normal form starts with
// the folder's followed by the separator.
bool cursor_path_in_folder(std::optional<std::string_view> folder, records::cursor_skins::Value const& value);

}
