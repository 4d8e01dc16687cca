#pragma once

#include <string>
#include <string_view>

namespace kavrion {

bool is_ascii_hex_digit(char c);
// The value of a hexadecimal digit; only for characters that are one.
int hex_digit_value(char c);

// Replaces every "%" followed by two hexadecimal digits with the byte they name; other "%" stay.
std::string percent_decode(std::string_view text);

}
