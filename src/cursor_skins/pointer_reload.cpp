/*
 * Reads each pointer role's file named in the pointer settings and turns it into the premultiplied
 * ARGB pictures the pointer theme takes. A role value's text is expanded and must be an absolute
 * path. The file is read through Files with a size cap and with links refused. It is then parsed
 * as an animated pointer or, failing that, as a single pointer directory whose entries are each
 * decoded as PNG. Any bad entry drops the whole role, so the theme keeps what it had for it.
 * cursor_reload_with wraps this in the reload function that the scheme code calls after writing or
 * putting back values.
 */
#include "cursor_skins/pointer_reload.h"

#include "cursor_skins/cursor_paths.h"
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/pointer_file_reader.h"
#include "platform/pointer_theme/cursor_names.h"

#include <optional>

namespace kavrion::cursor_skins {

namespace {

    using pointer_theme::CursorImage;
    using Pictures = std::vector<CursorImage>;

    constexpr std::uint32_t max_side = 256;
    // Six sizes up to 256 px in a few dozen frames of PNG pictures stay far below this.
    constexpr std::size_t max_pointer_file_bytes = 32 * 1024 * 1024;
    constexpr std::uint32_t stored_full_side = 256; // a directory stores 256 as 0
    constexpr std::uint32_t milliseconds_per_second = 1000;
    constexpr std::uint32_t jiffies_per_second = 60;

    std::span<std::uint8_t const> as_bytes(std::string const& text)
    {
        return { reinterpret_cast<std::uint8_t const*>(text.data()), text.size() };
    }

    // Scales each colour channel by alpha, rounding to nearest: alpha 128 and red 255 give
    // (255·128+127)/255 = 128, and alpha 0 makes the whole pixel 0. Bytes are read as R, G, B, A
    // and packed as A, R, G, B.
    std::uint32_t premultiplied_argb(std::uint8_t const* rgba)
    {
        std::uint32_t const alpha = rgba[3];
        auto const channel = [alpha](std::uint8_t value) { return (std::uint32_t { value } * alpha + 127) / 255; };
        return alpha << 24 | channel(rgba[0]) << 16 | channel(rgba[1]) << 8 | channel(rgba[2]);
    }

    // One frame's pictures; none when one of them is not a PNG picture within the limits.
    bool add_frame(Pictures& pictures, std::span<std::uint8_t const> file, std::uint32_t delay_ms,
        images::DecodeLimits const& limits)
    {
        // A failure partway leaves the earlier frames' pictures in the vector; role_pictures drops
        // them by returning none.
        auto const entries = read_pointer_directory(file);
        if (!entries)
            return false;
        for (auto const& entry : *entries) {
            auto decoded = images::decode_png(entry.data, limits);
            if (decoded.failure != images::DecodeFailure::None)
                return false;
            auto const& image = decoded.image;
            CursorImage picture { entry.width == 0 ? stored_full_side : entry.width, image.width, image.height,
                entry.hotspot_x, entry.hotspot_y, delay_ms, {} };
            picture.argb.reserve(std::size_t { image.width } * image.height);
            // Four bytes per pixel; a trailing partial group is ignored.
            for (std::size_t at = 0; at + 4 <= image.pixels.size(); at += 4)
                picture.argb.push_back(premultiplied_argb(image.pixels.data() + at));
            pictures.push_back(std::move(picture));
        }
        return true;
    }

    std::optional<Pictures> role_pictures(std::span<std::uint8_t const> file, images::DecodeLimits const& limits)
    {
        Pictures pictures;
        if (auto const animated = read_animated_pointer(file)) {
            auto const rate = animated->header.display_rate;
            // The display rate counts sixtieths of a second and is converted to milliseconds,
            // rounded to nearest: a rate of 10 gives (10000+30)/60 = 167.
            auto const delay = (rate * milliseconds_per_second + jiffies_per_second / 2) / jiffies_per_second;
            for (auto const frame : animated->frames) {
                if (!add_frame(pictures, frame, delay, limits))
                    return std::nullopt;
            }
        } else if (!add_frame(pictures, file, 0, limits)) {
            return std::nullopt;
        }
        return pictures;
    }

    // The pictures of the file a role value names by its full path; none for anything else (a
    // Windows path among them).
    std::optional<Pictures> value_pictures(files::Files& files, Value const& value, images::DecodeLimits const& limits)
    {
        auto const* text = cursor_value_text(value);
        if (!text)
            return std::nullopt;
        std::filesystem::path const path(cursor_path_expand(*text));
        // A relative path, or text that stays relative after expansion, names no file here, so the
        // role is skipped.
        if (!path.is_absolute())
            return std::nullopt;
        auto const read = files.read(path, max_pointer_file_bytes, files::FileLinks::Refuse);
        if (!read.ok())
            return std::nullopt;
        return role_pictures(as_bytes(read.bytes), limits);
    }

}

// 256 by 256 pixels, 65,536 pixels in all, at four bytes each for 262,144 bytes, with the same 32
// MiB file cap as the read.
images::DecodeLimits const pointer_decode_limits { max_side, max_side, std::uint64_t { max_side } * max_side,
    std::uint64_t { max_side } * max_side * 4, max_pointer_file_bytes };

pointer_theme::Selection cursor_pointer_reload(files::Files& files, registry::Registry& registry,
    pointer_theme::PointerTheme& theme, images::DecodeLimits const& limits)
{
    std::vector<pointer_theme::RoleImages> roles;
    for (auto const& entry : pointer_theme::role_cursor_names()) {
        // A failed read or an absent value skips the role, so the theme keeps its own pointer for
        // it; the theme is asked to select even when no role gave pictures.
        auto const value = cursor_reg_read_value(registry, cursor_settings_key, entry.role);
        if (!value)
            continue;
        if (auto pictures = value_pictures(files, *value, limits))
            roles.push_back({ std::string(entry.role), std::move(*pictures) });
    }
    return theme.select(roles);
}

PointerReload cursor_reload_with(files::Files& files, registry::Registry& registry, pointer_theme::PointerTheme* theme)
{
    // Files and registry are captured by reference, so the returned function must not outlive
    // them; the theme pointer is copied and checked on each call.
    return [&files, &registry, theme] {
        return theme ? cursor_pointer_reload(files, registry, *theme, pointer_decode_limits)
                     : pointer_theme::Selection::NotTaken;
    };
}

}
