#pragma once

#include <string_view>

// The reader's own messages for text that is not JSON.
namespace kavrion::records::syntax {

inline constexpr std::string_view eof_value = "EOF while parsing a value";
inline constexpr std::string_view eof_list = "EOF while parsing a list";
inline constexpr std::string_view eof_object = "EOF while parsing an object";
inline constexpr std::string_view eof_string = "EOF while parsing a string";

}
