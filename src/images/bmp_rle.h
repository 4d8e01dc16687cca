#pragma once

// The run-length encoded pixel data of a BMP (RLE8 and RLE4): runs of one index (two alternating
// ones for RLE4), runs of literal indices padded to whole 16-bit words, and the escapes for the end
// of a row, the end of the picture and a jump to the right and on to later rows.

#include "images/rgba_image.h"

#include <array>
#include <cstdint>
#include <span>

namespace kavrion::images {

// Every index's colour as 8-bit RGBA; indices past the file's palette are opaque black.
using BmpPalette = std::array<std::array<std::uint8_t, rgba_bytes_per_pixel>, 256>;

enum class BmpRowOrder : std::uint8_t { BottomUp, TopDown };

// Draws the data into the picture, whose pixels start transparent black: pixels a jump or an early
// row end skips stay so. What would land right of the picture is dropped, and a row end or jump past
// its last row ends it. False when the data ends before the end of the picture and of its last row.
// The work is bounded by the data's length and the picture's size, whatever the runs and jumps say.
bool draw_bmp_rle(std::span<std::uint8_t const> data, std::uint32_t bits, BmpPalette const& palette, BmpRowOrder order,
    RgbaImage& picture);

}
