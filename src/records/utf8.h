#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::records {

void append_utf8(std::string& out, char32_t code_point);

// Length of the well-formed UTF-8 sequence at the start of bytes (1 to 4), or 0 when it is not one
// (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view bytes);

// Strict conversions: nothing for an ill-formed byte sequence or an unpaired surrogate.
std::optional<std::u16string> utf16_from_utf8(std::string_view text);
std::optional<std::string> utf8_from_utf16(std::u16string_view units);

// The text without characters of Unicode's White_Space property at either end; an ill-formed byte
// is no white space.
std::string_view trim_unicode_white_space(std::string_view text);

}
