#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::device_diagnostics {

// Display text from a fixed buffer of `capacity` UTF-16 units that the system filled (units past
// the end of `buffer` count as zero): the units up to the first zero, or all of them, decoded
// strictly, with white space trimmed and each inner run of it made one space. None when the units
// are not well-formed UTF-16, nothing is left, or a control character remains.
std::optional<std::string> clean_system_text(std::u16string_view buffer, std::size_t capacity);

}
