/*
 * Checks and completes the path the save dialog returned. with_default_extension adds the default
 * extension to a final component that has no dot. fits_dialog_buffer measures the path in UTF-16
 * units, after invalid UTF-8 has been replaced. equipment_card_check_path accepts only absolute
 * paths whose extension matches in any ASCII case, and turns down a folder or other entry found
 * there.
 */
#include "equipment_card/card_path.h"

#include "common/url_encoding.h"
#include "equipment_card/card_rules.h"

#include <optional>
#include <string>

namespace kavrion::equipment_card {

namespace {

    // The text after the last "." of the final component; none without a "." or for "..".
    std::optional<std::string> extension_of(std::filesystem::path const& path)
    {
        std::string const name = path.filename().string();
        auto const dot = name.rfind('.');
        // For example, "card.PNG" gives "PNG", while "card" and ".." give none.
        if (dot == std::string::npos || name == "..")
            return std::nullopt;
        return name.substr(dot + 1);
    }

    bool has_png_name(std::filesystem::path const& path)
    {
        if (!path.is_absolute() || !path.has_filename())
            return false;
        auto const extension = extension_of(path);
        return extension && url_detail::is_valid_utf8(*extension)
            && url_detail::equals_ignoring_ascii_case(*extension, save_dialog_text::default_extension);
    }

    std::size_t utf16_units(std::string_view utf8)
    {
        std::size_t units = 0;
        for (unsigned char const byte : utf8) {
            // "é" (C3 A9) counts once, because A9 is a continuation byte. A four-byte character's
            // lead byte (F0–F7) counts twice, as a surrogate pair.
            if ((byte & 0xc0) != 0x80)
                ++units; // a character's first byte
            if ((byte & 0xf8) == 0xf0)
                ++units; // beyond U+FFFF: a surrogate pair
        }
        return units;
    }

}

Result<void> equipment_card_check_path(files::Files& files, std::filesystem::path const& path)
{
    if (!has_png_name(path))
        return Error(card_text::not_png_name);
    switch (files.status(path).kind) {
    case files::EntryKind::Folder:
    case files::EntryKind::Other:
        return Error(card_text::folder_or_link);
    case files::EntryKind::Missing:
    case files::EntryKind::File:
    case files::EntryKind::Unreadable:
        break;
    }
    return {};
}

std::filesystem::path with_default_extension(std::filesystem::path path)
{
    if (path.has_filename() && path.filename().string().find('.') == std::string::npos)
        path += "." + std::string(save_dialog_text::default_extension);
    return path;
}

bool fits_dialog_buffer(std::filesystem::path const& path)
{
    // The comparison is strict, so one unit is left over for the terminator.
    return utf16_units(url_detail::utf8_with_replacement(path.string())) < card_limit::path_units;
}

}
