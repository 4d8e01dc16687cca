/*
 * Answers the wallpaper query from the emulated registry first. Only when that value is absent
 * does it turn to the desktop's background URI, mapped to a drive path. A registry read that fails
 * gives none; a missing or unusable background gives the empty path.
 */
#include "platform/wallpaper/desktop_wallpaper.h"

#include "common/percent_decoding.h"
#include "common/url_encoding.h"
#include "records/utf8.h"

namespace kavrion::wallpaper {

namespace {

    constexpr std::string_view desktop_key = "Control Panel\\Desktop";
    constexpr std::string_view wallpaper_value = "Wallpaper";
    constexpr std::string_view file_scheme = "file://";
    constexpr std::string_view local_host = "localhost";

    std::optional<std::u16string> registry_text(registry::RawValue const& value)
    {
        // Only string types with an even byte count are read; each byte pair is one little-endian
        // unit, so 0x41 0x00 becomes u'A'.
        if ((value.type != registry::type_sz && value.type != registry::type_expand_sz) || value.data.size() % 2 != 0)
            return std::nullopt;
        std::u16string units(value.data.size() / 2, u'\0');
        for (std::size_t i = 0; i < units.size(); ++i)
            units[i] = static_cast<char16_t>(value.data[2 * i] | (value.data[2 * i + 1] << 8));
        return units;
    }

    std::optional<std::u16string> background_path(DesktopBackground& background, drives::Drives& drives)
    {
        auto const uri = background.picture_uri();
        auto const local = uri ? local_path_of_file_uri(*uri) : std::nullopt;
        auto const windows = local ? drives.windows_path(*local) : std::nullopt;
        // Any step that finds nothing yields the empty path, not none.
        if (!windows)
            return std::u16string();
        return records::utf16_from_utf8(*windows);
    }

}

std::optional<std::u16string> desktop_wallpaper(
    registry::Registry& registry, DesktopBackground& background, drives::Drives& drives)
{
    auto const read = registry.query_value(registry::Hive::CurrentUser, desktop_key, wallpaper_value);
    switch (read.status) {
    case registry::Status::Ok:
        return registry_text(read.value);
    case registry::Status::NotFound:
        return background_path(background, drives);
    case registry::Status::Failed:
        break;
    }
    return std::nullopt;
}

std::optional<std::string> local_path_of_file_uri(std::string_view uri)
{
    if (!url_detail::starts_with_ignoring_ascii_case(uri, file_scheme)
        || uri.find_first_of("?#") != std::string_view::npos)
        return std::nullopt;
    uri.remove_prefix(file_scheme.size());
    if (url_detail::starts_with_ignoring_ascii_case(uri, local_host))
        uri.remove_prefix(local_host.size());
    if (!uri.starts_with('/'))
        return std::nullopt;
    auto path = percent_decode(uri);
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

}
