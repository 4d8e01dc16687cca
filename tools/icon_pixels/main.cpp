// Writes the default window icon's pixels, decoded from the application icon, as C++:
//
//     kavrion-icon-pixels <icon.ico> <out.cpp>
//
// The icon file holds PNG images; the one of the default window icon's size is decoded to RGBA.

#include "config/window_icon.h"
#include "platform/files/linux_files.h"
#include "platform/files/regular_file.h"
#include "platform/files/whole_file.h"

#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <optional>
#include <png.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace kavrion;

// The icon is read only up to this bound; a larger file fails to read.
constexpr std::size_t max_icon_file_bytes = 16 * 1024 * 1024;
// The icon directory is a 6-byte header: two reserved bytes, a 2-byte type and a 2-byte entry
// count. It is followed by 16-byte entries, each holding the image length at byte 8 and its offset
// at byte 12.
constexpr std::size_t directory_size = 6;
constexpr std::size_t entry_size = 16;

// Reads `width` bytes starting at `at`, least significant byte first: the bytes 01 02 with width 2
// give 0x0201 = 513. The caller keeps the range in bounds.
std::uint32_t little_endian(std::string_view bytes, std::size_t at, std::size_t width)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// A width or height byte of an icon directory entry; 0 stands for 256.
int side(std::string_view icon, std::size_t at)
{
    auto const value = static_cast<unsigned char>(icon[at]);
    return value == 0 ? 256 : value;
}

// The stored image of an icon file whose directory entry names that size.
std::optional<std::string_view> icon_image(std::string_view icon, int size)
{
    // Requires reserved 0 and type 1, the icon type of the ICO format.
    if (icon.size() < directory_size || little_endian(icon, 0, 2) != 0 || little_endian(icon, 2, 2) != 1)
        return std::nullopt;
    std::size_t const count = little_endian(icon, 4, 2);
    // Each entry is bounds-checked before it is read, so a truncated directory yields nothing. The
    // first entry that matches the size wins.
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t const entry = directory_size + i * entry_size;
        if (entry + entry_size > icon.size())
            return std::nullopt;
        std::size_t const length = little_endian(icon, entry + 8, 4);
        std::size_t const offset = little_endian(icon, entry + 12, 4);
        // Comparing length with icon.size() - offset only after checking offset <= icon.size()
        // avoids overflowing offset + length.
        if (side(icon, entry) == size && side(icon, entry + 1) == size && offset <= icon.size()
            && length <= icon.size() - offset)
            return icon.substr(offset, length);
    }
    return std::nullopt;
}

// Uses libpng's simplified API: the header is read first, the size is checked, and then the pixels
// are decoded as 8-bit RGBA. A 48-pixel image would give 48 × 48 × 4 = 9216 bytes.
std::optional<std::vector<std::uint8_t>> decode_rgba(std::string_view png_bytes, int size)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png_bytes.data(), png_bytes.size()))
        return std::nullopt;
    if (image.width != unsigned(size) || image.height != unsigned(size)) {
        // begin_read allocated state, which must be freed on this early return.
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return std::nullopt;
    return pixels;
}

std::string pixels_source(std::vector<std::uint8_t> const& pixels)
{
    std::string rows;
    // Writes sixteen bytes per line, each line starting with a newline and four spaces. The
    // trailing comma is legal in a C++ initializer.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        rows += fmt::format("{}0x{:02x},", i % 16 == 0 ? "\n    " : " ", pixels[i]);
    // Doubled braces are literal braces in fmt format strings.
    return fmt::format(
        "// Generated from the application icon; edit icons/icon.ico, not this file.\n"
        "#include \"config/window_icon.h\"\n\n"
        "namespace kavrion::config {{\n\n"
        "std::array<std::uint8_t, default_window_icon_bytes> const default_window_icon_pixels {{{}\n}};\n\n"
        "}}\n",
        rows);
}

int fail(std::string const& message)
{
    std::fprintf(stderr, "icon pixels: %s\n", message.c_str());
    return 1;
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: kavrion-icon-pixels <icon.ico> <out.cpp>\n", stderr);
        return 2;
    }
    auto const icon = files::read_file_bounded(argv[1], max_icon_file_bytes);
    if (!icon.ok())
        return fail(fmt::format("cannot read {}", argv[1]));
    int const size = config::default_window_icon_size;
    auto const image = icon_image(icon.bytes, size);
    if (!image)
        return fail(fmt::format("{} has no {}-pixel image", argv[1], size));
    auto const pixels = decode_rgba(*image, size);
    // The byte count must equal the declared array size, or the generated source would not match
    // its declaration.
    if (!pixels || pixels->size() != config::default_window_icon_bytes)
        return fail(fmt::format("the {}-pixel image of {} is not a PNG of that size", size, argv[1]));
    files::LinuxFiles disk;
    // The output file is replaced with mode 0644, and the reason is reported on failure.
    if (auto const failure = files::replace_file(disk, argv[2], pixels_source(*pixels), { .mode = 0644 }))
        return fail(fmt::format("cannot write {}: {}", argv[2], failure->error.message()));
    return 0;
}
