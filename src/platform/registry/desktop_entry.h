#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::registry {

// The Exec value of a desktop entry that runs the argument vector: each argument quoted where the
// desktop-entry rules reserve one of its characters, "%" doubled, then the value escaped as every
// desktop-entry string is. Nothing when an argument holds a control character that a desktop
// entry cannot carry.
std::optional<std::string> desktop_entry_exec(std::vector<std::string> const& arguments);

// A whole autostart desktop entry named `name` that runs the arguments.
std::optional<std::string> autostart_desktop_entry(std::string_view name, std::vector<std::string> const& arguments);

}
