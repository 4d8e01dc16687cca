#pragma once

#include "common/percent_decoding.h"

#include <string>
#include <string_view>

// Percent-encoding and the text checks shared by the URL parser and the form parser.
namespace kavrion::url_detail {

// The byte sets the URL parser escapes in each part of a URL. Every byte outside printable ASCII
// is escaped in all of them, so UTF-8 text is escaped byte by byte.
enum class EncodeSet {
    C0Control, // opaque paths and opaque hosts
    Fragment,
    Query,
    SpecialQuery, // the query of http, https, ws, wss, ftp and file URLs
    Path,
    Userinfo,
};

void append_percent_encoded(std::string& out, std::string_view text, EncodeSet set);

bool is_ascii_alpha(char c);
bool is_ascii_digit(char c);
std::string ascii_lowercase(std::string_view text);
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);
bool starts_with_ignoring_ascii_case(std::string_view text, std::string_view prefix);

bool is_valid_utf8(std::string_view bytes);

// UTF-8 decoding as browsers do it: each ill-formed sequence becomes one U+FFFD.
std::string utf8_with_replacement(std::string_view bytes);

}
