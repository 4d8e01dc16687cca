#pragma once

// How a device text is read and which maker texts say nothing about the maker.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::equipment_detection {

// The text of a zero-terminated UTF-16 buffer, looking at no more than limit units, trimmed of white
// space; nothing for an empty, overlong, ill-formed or control-bearing text and for a system path
// or resource reference.
std::optional<std::string> device_text_from_utf16(std::u16string_view buffer, std::size_t limit);

// The maker text unchanged, or nothing when it names no maker (standard devices, generic drivers).
std::optional<std::string> filter_device_manufacturer(std::optional<std::string> text);

}
