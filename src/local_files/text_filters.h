#pragma once

// Small filters over UTF-8 text, counted in characters (Unicode scalar values). They never fail; an
// ill-formed byte sequence counts as one character that is no letter or digit.

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrion::local_files {

// The ASCII letters, digits, "_" and "-" of the text, in order, at most limit of them.
std::string keep_filename_chars(std::string_view text, std::size_t limit);

// The first n characters of the text; a character is never split.
std::string truncate_chars(std::string_view text, std::size_t n);

// The letters and digits of the text in the Unicode sense (alphabetic, or a decimal digit, letter
// number or other number), each replaced by its full lower-case mapping, which may be longer.
std::string keep_alnum_lowercase(std::string_view text);

}
