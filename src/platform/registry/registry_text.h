#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::registry {

// The data of a string value: the text as UTF-16LE followed by its terminating zero unit.
// Ill-formed UTF-8 is replaced by U+FFFD.
std::vector<std::uint8_t> string_value_data(std::string_view text);

// The text of a string value's data: whole UTF-16LE units (an odd last byte padded with a zero
// byte), up to the first zero unit or the end, ill-formed UTF-16 replaced by U+FFFD.
std::string string_value_text(std::span<std::uint8_t const> data);

}
