#pragma once

// The Unicode pieces the peripheral name rules share, over UTF-8 text.

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::equipment_detection {

// The full lower-case mapping of the whole text (root locale, so no language's special rules). An
// ill-formed byte sequence becomes U+FFFD.
std::string unicode_lower(std::string_view text);

// Whether any character of the text is an ASCII letter or has the Unicode Alphabetic property.
bool has_alphabetic(std::string_view text);

// Strict UTF-16 to UTF-8: nothing when a surrogate is unpaired.
std::optional<std::string> utf8_from_utf16(std::u16string_view units);

// The text without the Unicode white space at its two ends.
std::string trim_unicode_white_space(std::string_view text);

// Every non-overlapping occurrence of word removed, in one pass from the left.
std::string remove_all(std::string_view text, std::string_view word);

}
