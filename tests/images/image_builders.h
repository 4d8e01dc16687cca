#pragma once

// Picture files made in the test: JPEG (baseline or progressive) through libjpeg, GIF through
// giflib, BMP by hand, PNG through our own writer.

#include "images/rgba_image.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrion::testing {

using ImageBytes = std::vector<std::uint8_t>;

// Every pixel the colour given.
images::RgbaImage solid_image(std::uint32_t width, std::uint32_t height, std::uint32_t rgba = 0x336699ff);
// Every byte of every pixel from a fixed pseudo-random sequence, alpha included.
images::RgbaImage noise_image(std::uint32_t width, std::uint32_t height);

ImageBytes png_bytes(images::RgbaImage const& image);

enum class JpegKind { Baseline, Progressive };
ImageBytes jpeg_bytes(images::RgbaImage const& image, JpegKind kind = JpegKind::Baseline);

// One frame of a GIF: its place on the screen, its palette indices, and a transparent index.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 1;
    int height = 1;
    std::vector<std::uint8_t> indices; // width × height
    int transparent = -1;
};
// The palette is {red, green, blue, white}, as indices 0..3.
ImageBytes gif_bytes(int screen_width, int screen_height, std::vector<GifFrame> const& frames);

// 24 bits a pixel, rows bottom-up unless top_down.
ImageBytes bmp_bytes(images::RgbaImage const& image, bool top_down = false);

// A BMP that only claims a size: its header, and no pixels.
ImageBytes bmp_header(std::int32_t width, std::int32_t height);

// A run-length encoded BMP (bits 8: RLE8, 4: RLE4) of the records given, after a palette of 16
// colours, bmp_palette_colour(0..15); rows bottom-up unless the height is negative.
ImageBytes bmp_rle_bytes(std::int32_t width, std::int32_t height, int bits, ImageBytes const& records);
std::uint32_t bmp_palette_colour(std::uint8_t index); // 0xRRGGBBAA

// A picture drawn with that palette from rows of text, top to bottom, split at "/": a hexadecimal
// digit is that index, "#" opaque black (an index past the palette), "." transparent black.
images::RgbaImage palette_picture(std::string_view rows);

}
