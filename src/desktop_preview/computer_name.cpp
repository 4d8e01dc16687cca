/*
 * Turns a raw host name into the name the page shows, or into none when it cannot be used.
 */
#include "desktop_preview/computer_name.h"

#include "records/utf8.h"

#include <algorithm>

namespace kavrion::desktop_preview {

namespace {

    // GetComputerNameExW's buffer of 256 units holds at most 255 and the terminator.
    constexpr std::size_t largest_name_units = 255;

    bool is_control(char16_t unit) { return unit < 0x20 || (unit >= 0x7f && unit <= 0x9f); }

}

std::optional<std::string> normalize_computer_name(std::string_view host_name)
{
    // Only the text before any NUL counts. It must be well-formed UTF-8 of 1..255 UTF-16 units,
    // counted before trimming.
    auto const units = records::utf16_from_utf8(host_name.substr(0, host_name.find('\0')));
    if (!units || units->empty() || units->size() > largest_name_units)
        return std::nullopt;
    auto const trimmed = records::trim_unicode_white_space(host_name.substr(0, host_name.find('\0')));
    auto const trimmed_units = records::utf16_from_utf8(trimmed);
    // A name of white space only, or one with a control unit anywhere in it, is refused.
    if (trimmed.empty() || std::ranges::any_of(*trimmed_units, is_control))
        return std::nullopt;
    return std::string(trimmed);
}

}
