/*
 * Builds image files in memory for tests. RGBA pictures are made solid, pseudo-random or from text
 * rows in a 16-colour palette. They are then encoded as PNG by the project's writer, JPEG by
 * libjpeg, GIF by giflib with a fixed 4-colour palette, and BMP (plain, header-only or RLE) by
 * writing little-endian fields directly. Pixels are RGBA bytes, and colours passed as integers are
 * 0xRRGGBBAA. Encoder failures in GIF building throw std::runtime_error.
 */
#include "images/image_builders.h"

#include "images/png_encoder.h"

#include <algorithm>
#include <cstdio>
#include <gif_lib.h>
#include <jpeglib.h>
#include <stdexcept>

namespace kavrion::testing {

namespace {

    // Little-endian, as BMP fields are stored: put_u32 of 0x12345678 appends 78 56 34 12.
    void put_u16(ImageBytes& out, std::uint32_t value)
    {
        out.push_back(static_cast<std::uint8_t>(value));
        out.push_back(static_cast<std::uint8_t>(value >> 8));
    }

    void put_u32(ImageBytes& out, std::uint32_t value)
    {
        put_u16(out, value & 0xffff);
        put_u16(out, value >> 16);
    }

    // giflib's output callback; UserData is the ImageBytes given to EGifOpen, and returning the
    // full length reports every byte as written.
    int append_gif(GifFileType* gif, GifByteType const* data, int length)
    {
        auto* out = static_cast<ImageBytes*>(gif->UserData);
        out->insert(out->end(), data, data + length);
        return length;
    }

    void check(bool ok, char const* what)
    {
        if (!ok)
            throw std::runtime_error(what);
    }

}

images::RgbaImage solid_image(std::uint32_t width, std::uint32_t height, std::uint32_t rgba)
{
    images::RgbaImage image { width, height, {} };
    image.pixels.reserve(std::size_t { width } * height * 4);
    for (std::size_t i = 0; i < std::size_t { width } * height; ++i) {
        // Splits 0xRRGGBBAA into R, G, B, A bytes: the default 0x336699ff gives 33 66 99 ff.
        for (int shift = 24; shift >= 0; shift -= 8)
            image.pixels.push_back(static_cast<std::uint8_t>(rgba >> shift));
    }
    return image;
}

images::RgbaImage noise_image(std::uint32_t width, std::uint32_t height)
{
    images::RgbaImage image { width, height, std::vector<std::uint8_t>(std::size_t { width } * height * 4) };
    std::uint32_t state = 12345;
    for (auto& byte : image.pixels) {
        // A linear congruential step, wrapping modulo 2^32 through unsigned overflow; each byte
        // takes bits 16 to 23, so the output depends only on the fixed seed.
        state = state * 1103515245 + 12345;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return image;
}

ImageBytes png_bytes(images::RgbaImage const& image) { return images::encode_png(image).bytes; }

ImageBytes jpeg_bytes(images::RgbaImage const& image, JpegKind kind)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = image.width;
    info.image_height = image.height;
    info.input_components = 4;
    // RGBA input is a libjpeg-turbo colour-space extension; it is set before jpeg_set_defaults
    // because those defaults depend on the input colour space.
    info.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&info);
    // Quality 90, forced to baseline quantisation tables.
    jpeg_set_quality(&info, 90, TRUE);
    if (kind == JpegKind::Progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg takes non-const rows, but compression only reads them.
        auto* row = const_cast<JSAMPROW>(image.pixels.data() + std::size_t { info.next_scanline } * image.width * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied out before the compressor is destroyed, and the buffer jpeg_mem_dest
    // allocated is freed by the caller.
    ImageBytes bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

ImageBytes gif_bytes(int screen_width, int screen_height, std::vector<GifFrame> const& frames)
{
    ImageBytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, append_gif, &error);
    check(gif != nullptr, "EGifOpen");
    GifColorType colours[4] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 255 } };
    ColorMapObject* palette = GifMakeMapObject(4, colours);
    // Marks the file as GIF89, the version that defines the graphic-control extension written
    // below.
    EGifSetGifVersion(gif, true);
    // Colour resolution 8, background index 0, with the 4-colour palette as the global colour map.
    check(EGifPutScreenDesc(gif, screen_width, screen_height, 8, 0, palette) == GIF_OK, "screen");
    for (auto const& frame : frames) {
        if (frame.transparent >= 0) {
            // A graphic-control block: flags 1 sets only the transparency bit, the delay is zero,
            // and the last byte is the transparent index.
            GifByteType const control[4] = { 1, 0, 0, static_cast<GifByteType>(frame.transparent) };
            check(EGifPutExtension(gif, 0xf9, 4, control) == GIF_OK, "control");
        }
        check(
            EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, false, nullptr) == GIF_OK, "image");
        for (int y = 0; y < frame.height; ++y) {
            // Frames have no local colour map and are not interlaced, so rows are written top to
            // bottom as width indices each.
            auto* row = const_cast<GifPixelType*>(frame.indices.data() + std::size_t(y) * frame.width);
            check(EGifPutLine(gif, row, frame.width) == GIF_OK, "line");
        }
    }
    GifFreeMapObject(palette);
    check(EGifCloseFile(gif, &error) == GIF_OK, "close");
    return out;
}

ImageBytes bmp_header(std::int32_t width, std::int32_t height)
{
    // Rows are padded to 4 bytes: a width of 5 takes 15 bytes, rounded up to a stride of 16.
    std::uint32_t const stride = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    // The height's sign only chooses row order, so its magnitude sets the data size, which the
    // file-size field counts although no pixels follow.
    std::uint32_t const data_size = stride * static_cast<std::uint32_t>(height < 0 ? -height : height);
    ImageBytes out { 'B', 'M' };
    put_u32(out, 54 + data_size);
    put_u32(out, 0);
    // Pixels would start at 54, after the 14-byte file header and the 40-byte info header.
    put_u32(out, 54);
    put_u32(out, 40);
    put_u32(out, static_cast<std::uint32_t>(width));
    put_u32(out, static_cast<std::uint32_t>(height));
    put_u16(out, 1);
    put_u16(out, 24);
    // Compression, image size, both resolutions and both colour counts are left at zero.
    for (int i = 0; i < 6; ++i)
        put_u32(out, 0);
    return out;
}

std::uint32_t bmp_palette_colour(std::uint8_t index)
{
    // Red rises and green falls with the index, blue stays 128 and alpha 255: index 3 gives
    // 0x30CF80FF.
    return (std::uint32_t { index } * 16u << 24) | ((255u - index * 16u) << 16) | (128u << 8) | 255u;
}

ImageBytes bmp_rle_bytes(std::int32_t width, std::int32_t height, int bits, ImageBytes const& records)
{
    constexpr std::uint32_t palette_size = 16;
    // 118 bytes: the two headers and 16 palette entries of 4 bytes.
    constexpr std::uint32_t pixel_offset = 14 + 40 + palette_size * 4;
    ImageBytes out { 'B', 'M' };
    put_u32(out, pixel_offset + static_cast<std::uint32_t>(records.size()));
    put_u32(out, 0);
    put_u32(out, pixel_offset);
    put_u32(out, 40);
    put_u32(out, static_cast<std::uint32_t>(width));
    put_u32(out, static_cast<std::uint32_t>(height));
    put_u16(out, 1);
    put_u16(out, static_cast<std::uint32_t>(bits));
    // Compression 1 is RLE8 and 2 is RLE4; any bits value other than 8 is marked as RLE4.
    put_u32(out, bits == 8 ? 1 : 2);
    put_u32(out, static_cast<std::uint32_t>(records.size()));
    put_u32(out, 0);
    put_u32(out, 0);
    put_u32(out, palette_size);
    put_u32(out, 0);
    for (std::uint8_t index = 0; index < palette_size; ++index) {
        std::uint32_t const colour = bmp_palette_colour(index);
        // Palette entries are stored blue, green, red, then a zero byte, taken from the 0xRRGGBBAA
        // colour.
        out.insert(out.end(),
            { static_cast<std::uint8_t>(colour >> 8), static_cast<std::uint8_t>(colour >> 16),
                static_cast<std::uint8_t>(colour >> 24), 0 });
    }
    out.insert(out.end(), records.begin(), records.end());
    return out;
}

images::RgbaImage palette_picture(std::string_view rows)
{
    images::RgbaImage image;
    // The width is the length of the first row, or of the whole text when it holds no "/".
    image.width = static_cast<std::uint32_t>(std::min(rows.find('/'), rows.size()));
    for (char const c : rows) {
        if (c == '/')
            continue;
        std::uint32_t colour = 0;
        if (c == '#')
            colour = 0x000000ff;
        else if (c != '.')
            colour = bmp_palette_colour(static_cast<std::uint8_t>(c <= '9' ? c - '0' : c - 'a' + 10));
        for (int shift = 24; shift >= 0; shift -= 8)
            image.pixels.push_back(static_cast<std::uint8_t>(colour >> shift));
    }
    // The height counts pixels over the width: "01/23" gives width 2, four pixels and height 2.
    image.height = static_cast<std::uint32_t>(image.pixels.size() / 4 / image.width);
    return image;
}

ImageBytes bmp_bytes(images::RgbaImage const& image, bool top_down)
{
    auto const height = static_cast<std::int32_t>(image.height);
    ImageBytes out = bmp_header(static_cast<std::int32_t>(image.width), top_down ? -height : height);
    std::size_t const stride = (std::size_t { image.width } * 3 + 3) / 4 * 4;
    for (std::uint32_t row = 0; row < image.height; ++row) {
        // Bottom-up files start with the last image row, so the first row written is image.height
        // - 1.
        std::uint32_t const y = top_down ? row : image.height - 1 - row;
        for (std::uint32_t x = 0; x < image.width; ++x) {
            std::uint8_t const* pixel = image.pixels.data() + (std::size_t { y } * image.width + x) * 4;
            // BMP stores blue, green, red; alpha is dropped.
            out.insert(out.end(), { pixel[2], pixel[1], pixel[0] });
        }
        // Zero padding brings each row up to the stride computed in bmp_header.
        out.resize(out.size() + stride - std::size_t { image.width } * 3, 0);
    }
    return out;
}

}
