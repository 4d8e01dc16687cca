#pragma once

// The X server's resource text (the root window's RESOURCE_MANAGER, as xrdb keeps it): lines of
// "name: value", a line ending in a backslash going on in the next one. Pure functions of the text.

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::pointer_theme {

inline constexpr std::string_view theme_resource_name = "Xcursor.theme";

// The last line naming exactly `name` as the text holds it, with the lines that continue it and
// without its line break; none without one.
std::optional<std::string> resource_line(std::string_view text, std::string_view name);

// The value of that line, without its leading blanks; none without one.
std::optional<std::string> resource_value(std::string_view text, std::string_view name);

// A value a line can hold as it is: no line break or zero byte, no blank to start and no backslash
// to end it.
bool is_plain_resource_value(std::string_view value);

// The line xrdb writes for a plain value, "name:<tab>value"; none for a value that is not plain.
std::optional<std::string> written_resource_line(std::string_view name, std::string_view value);

// The text with `line` in place of the last line naming `name`, the one that counts (else first of
// all), or, without a line, with every line naming it removed. Every other line is kept byte for
// byte, line break included, earlier lines of the name that the last one overrides among them: so
// putting back the line that was last gives the text back as it was. A line that does not name
// `name`, holds a zero byte, or would end early or run into the line after it leaves the text as it
// was.
std::string merge_resource_line(std::string_view text, std::string_view name, std::optional<std::string_view> line);

}
