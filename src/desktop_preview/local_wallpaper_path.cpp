/*
 * Decides by text alone, without consulting the file system, whether a path is a plain
 * drive-letter path to a file. The whole path is screened for control characters, the part after
 * the root for forbidden characters, and each backslash-separated name for being plain.
 */
#include "desktop_preview/local_wallpaper_path.h"

#include "desktop_preview/ascii_names.h"

#include <algorithm>
#include <array>
#include <string>

namespace kavrion::desktop_preview {

namespace {

    constexpr std::size_t prefix_length = 3; // "X:\"
    constexpr std::string_view forbidden_after_prefix = "\"*/:<>?|";
    constexpr std::array<std::string_view, 6> device_names { "CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$" };
    constexpr std::array<std::string_view, 2> numbered_devices { "COM", "LPT" };

    // Below U+0020, U+007F, or U+0080..U+009F (C2 80 .. C2 9F in UTF-8).
    bool has_control_character(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto const byte = static_cast<unsigned char>(text[i]);
            if (byte < 0x20 || byte == 0x7f)
                return true;
            // Only a C2 lead byte introduces U+0080..U+009F in UTF-8, so only that byte pair is
            // tested.
            if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
                && static_cast<unsigned char>(text[i + 1]) <= 0x9f)
                return true;
        }
        return false;
    }

    bool is_device_name(std::string_view name)
    {
        // The stem ends at the first dot, so "nul.txt" and "con.tar.gz" are device names while
        // "CONx" is not.
        std::string_view const stem = name.substr(0, name.find('.'));
        auto const is_named = [stem](std::string_view device) { return equals_ignoring_ascii_case(stem, device); };
        if (std::ranges::any_of(device_names, is_named))
            return true;
        // COM or LPT followed by exactly one digit: "lpt0" matches, but "com10" does not.
        return stem.size() == 4 && stem[3] >= '0' && stem[3] <= '9'
            && std::ranges::any_of(numbered_devices,
                [stem](std::string_view device) { return equals_ignoring_ascii_case(stem.substr(0, 3), device); });
    }

    bool is_plain_name(std::string_view name)
    {
        return !name.empty() && name != "." && name != ".." && !name.ends_with(' ') && !name.ends_with('.')
            && !is_device_name(name);
    }

}

bool is_plain_local_path(std::string_view path)
{
    // The drive letter is compared lowered, so "c:\" and "C:\" both pass. The path must be longer
    // than the root.
    if (path.size() <= prefix_length || ascii_lower(path[0]) < 'a' || ascii_lower(path[0]) > 'z' || path[1] != ':'
        || path[2] != '\\' || has_control_character(path))
        return false;
    std::string_view rest = path.substr(prefix_length);
    // A second colon or a forward slash anywhere after the root refuses the path.
    if (rest.find_first_of(forbidden_after_prefix) != std::string_view::npos)
        return false;
    for (;;) {
        auto const end = rest.find('\\');
        // An empty name comes from a doubled or trailing backslash, so "C:\a\\b" and "C:\a\" both
        // fail.
        if (!is_plain_name(rest.substr(0, end)))
            return false;
        if (end == std::string_view::npos)
            return true;
        rest.remove_prefix(end + 1);
    }
}

}
