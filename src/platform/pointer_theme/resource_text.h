#pragma once

// The X server's resource text (the root window's RESOURCE_MANAGER, as xrdb keeps it): lines of
// "name: value", a line ending in a backslash going on in the next one. Pure functions of the text.

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::pointer_theme {

inline constexpr std::string_view theme_resource_name = "Xcursor.theme";

// The value of the last line naming exactly `name`, without its leading blanks; none without one.
std::optional<std::string> resource_value(std::string_view text, std::string_view name);

// A value a line can hold as it is: no line break or zero byte, no blank to start and no backslash
// to end it.
bool is_plain_resource_value(std::string_view value);

// The text with `name` set to `value` (where its first line was, else first) or, without a
// value, removed, as "xrdb -merge" does: every other line is kept as it was. A value that is not
// plain leaves the text as it was.
std::string merge_resource(std::string_view text, std::string_view name, std::optional<std::string_view> value);

}
