#pragma once

// Scaling one master cell of a pointer atlas to the sizes of the pointer files. Pointers are
// pixel art with dark outlines, so the small sizes favour dark pixels over plain averaging: at half
// size a 2 × 2 block rule, at other sizes below or between multiples a coverage vote, at whole
// multiples an area-weighted average.

#include "images/rgba_image.h"

#include <array>
#include <cstdint>

namespace kavrion::cursor_skins {

// The master × master cell whose top left pixel is (x0, y0); the caller has checked that it lies
// inside the atlas.
images::RgbaImage copy_pointer_cell(
    images::RgbaImage const& atlas, std::uint64_t x0, std::uint64_t y0, std::uint32_t master);

// The cell (square, its side the master size) scaled to size × size; pixels no rule writes stay
// (0, 0, 0, 0).
images::RgbaImage scale_pointer_cell(images::RgbaImage const& cell, std::uint32_t size);

struct PointerHotspot {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    bool operator==(PointerHotspot const&) const = default;
};

// The master hotspot carried into the scaled image: scaled down, kept inside it, and moved onto a
// neighbouring opaque pixel when scaling left the tip's pixel empty.
PointerHotspot scale_pointer_hotspot(
    images::RgbaImage const& cell, images::RgbaImage const& scaled, std::array<std::uint32_t, 2> hotspot);

}
