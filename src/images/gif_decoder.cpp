/*
 * Decodes the first picture of a GIF from memory with giflib. read_from_source feeds giflib from a
 * Source cursor over the span. find_first_picture walks the records, draining extensions and
 * noting a transparent index, up to the first image descriptor. draw_picture then reads the rows
 * in stored order, interlaced or not, and places each pixel on the zero-filled logical screen.
 * decode_gif runs the limit checks between these steps, so nothing sized by the file is allocated
 * before its sides pass.
 */
#include "images/gif_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <string_view>
#include <vector>

namespace kavrion::images {

namespace {

    constexpr std::string_view gif87 = "GIF87a";
    constexpr std::string_view gif89 = "GIF89a";
    constexpr int graphics_control_code = 0xf9;
    constexpr int graphics_control_length = 4;
    constexpr std::uint8_t transparency_flag = 0x01;

    // An interlaced picture sends its rows in four passes: every eighth row from row 0, every
    // eighth from row 4, every fourth from row 2, every second from row 1.
    constexpr std::array<int, 4> interlace_start { 0, 4, 2, 1 };
    constexpr std::array<int, 4> interlace_step { 8, 8, 4, 2 };

    struct Source {
        std::span<std::uint8_t const> bytes;
        std::size_t offset = 0;
    };

    // giflib's read callback: it copies at most what remains and returns the count copied; a
    // negative request counts as 0.
    int read_from_source(GifFileType* gif, GifByteType* out, int length)
    {
        auto* source = static_cast<Source*>(gif->UserData);
        auto const count = std::min<std::size_t>(
            static_cast<std::size_t>(std::max(length, 0)), source->bytes.size() - source->offset);
        std::memcpy(out, source->bytes.data() + source->offset, count);
        source->offset += count;
        return static_cast<int>(count);
    }

    // Closes the handle on every return path; decode_gif declares Source before the GifFile, so
    // Source outlives the handle that points to it.
    struct CloseGif {
        void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
    };
    using GifFile = std::unique_ptr<GifFileType, CloseGif>;

    // The transparent colour of the first picture, from the graphics control block before it.
    struct Transparency {
        int index = -1;
    };

    bool skip_extension(GifFileType* gif, Transparency& transparency)
    {
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return false;
        // In a graphics control block, block[0] is its length, block[1] its flags and block[4] the
        // transparent index. A later control block before the picture replaces the earlier value.
        if (code == graphics_control_code && block && block[0] >= graphics_control_length)
            transparency.index = (block[1] & transparency_flag) ? block[4] : -1;
        // The remaining sub-blocks are read out so that the next record type is read from the
        // right place.
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return false;
        }
        return true;
    }

    // Reads records up to the first picture's descriptor; false when there is none or the file breaks.
    bool find_first_picture(GifFileType* gif, Transparency& transparency)
    {
        for (;;) {
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(gif, &record) == GIF_ERROR)
                return false;
            if (record == IMAGE_DESC_RECORD_TYPE)
                return DGifGetImageDesc(gif) != GIF_ERROR;
            // Any other record, such as the terminator, means there is no picture.
            if (record != EXTENSION_RECORD_TYPE || !skip_extension(gif, transparency))
                return false;
        }
    }

    void put_pixel(RgbaImage& image, ColorMapObject const& colours, int transparent, long x, long y, int index)
    {
        // Pixels past the logical screen are dropped, and transparent ones keep the screen's
        // zeroed, fully transparent value.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height || index == transparent)
            return;
        std::uint8_t* out
            = image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * rgba_bytes_per_pixel;
        // An index past the colour map leaves the RGB at 0 but still sets alpha, giving opaque
        // black.
        if (index < colours.ColorCount) {
            GifColorType const colour = colours.Colors[index];
            out[0] = colour.Red;
            out[1] = colour.Green;
            out[2] = colour.Blue;
        }
        out[3] = 255;
    }

    bool draw_picture(GifFileType* gif, RgbaImage& image, int transparent)
    {
        GifImageDesc const& picture = gif->Image;
        // The local colour map wins over the global one.
        ColorMapObject const* colours = picture.ColorMap ? picture.ColorMap : gif->SColorMap;
        if (!colours)
            return false;
        std::vector<GifPixelType> line(static_cast<std::size_t>(picture.Width));
        auto const draw_row = [&](int row) {
            if (DGifGetLine(gif, line.data(), picture.Width) == GIF_ERROR)
                return false;
            for (int x = 0; x < picture.Width; ++x)
                put_pixel(image, *colours, transparent, long { picture.Left } + x, long { picture.Top } + row, line[x]);
            return true;
        };
        if (!picture.Interlace) {
            for (int row = 0; row < picture.Height; ++row) {
                if (!draw_row(row))
                    return false;
            }
            return true;
        }
        // Rows arrive in stored order, so the row numbers follow the passes: with height 10 they
        // are 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
        for (std::size_t pass = 0; pass < interlace_start.size(); ++pass) {
            for (int row = interlace_start[pass]; row < picture.Height; row += interlace_step[pass]) {
                if (!draw_row(row))
                    return false;
            }
        }
        return true;
    }

}

bool starts_with_gif_signature(std::span<std::uint8_t const> bytes)
{
    // Compares at most 6 bytes; a shorter input gives a shorter view that cannot match.
    std::string_view const start(
        reinterpret_cast<char const*>(bytes.data()), std::min<std::size_t>(bytes.size(), gif87.size()));
    return start == gif87 || start == gif89;
}

DecodedImage decode_gif(std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed)
{
    if (!starts_with_gif_signature(bytes))
        return { DecodeFailure::Refused, {} };
    Source source { bytes };
    GifFile gif(DGifOpen(&source, read_from_source, nullptr));
    if (!gif || !within_side_limits(gif->SWidth, gif->SHeight, limits))
        return { DecodeFailure::Refused, {} };
    Transparency transparency;
    if (!find_first_picture(gif.get(), transparency) || gif->Image.Width <= 0 || gif->Image.Height <= 0
        || !within_side_limits(gif->Image.Width, gif->Image.Height, limits))
        return { DecodeFailure::Refused, {} };
    // A screen side of 0 or less is TooLarge, in line with within_size_limits' own zero test.
    if (gif->SWidth <= 0 || gif->SHeight <= 0 || !within_size_limits(gif->SWidth, gif->SHeight, limits))
        return { DecodeFailure::TooLarge, {} };
    if (!may_proceed(proceed))
        return { DecodeFailure::Stopped, {} };
    DecodedImage result;
    result.image.width = static_cast<std::uint32_t>(gif->SWidth);
    result.image.height = static_cast<std::uint32_t>(gif->SHeight);
    result.image.pixels.resize(std::size_t { result.image.width } * result.image.height * rgba_bytes_per_pixel);
    if (!draw_picture(gif.get(), result.image, transparency.index))
        return { DecodeFailure::Corrupt, {} };
    return result;
}

}
