#pragma once

// The colour word a device name ends with.

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::equipment_detection {

// The colour as the name writes it, when the name ends with a colour word in brackets, after a
// space, or (for a Chinese colour) right after other text.
std::optional<std::string> name_colour(std::string_view name);

}
