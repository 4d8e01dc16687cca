#pragma once

// The two pointer file formats: a static pointer (".cur", an icon directory of type 2 holding PNG
// images) and an animated pointer (".ani", a RIFF form of type "ACON" whose frames are static
// pointer files). All numbers little-endian.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kavrion::cursor_skins {

using Bytes = std::vector<std::uint8_t>;

// One image of one frame: its side, its hotspot and the picture as a complete PNG file.
struct PointerImage {
    std::uint32_t size = 0;
    std::uint16_t hotspot_x = 0;
    std::uint16_t hotspot_y = 0;
    Bytes png;
};

// A frame's images, in the order given, with the directory in front of them.
Bytes cursor_write_cur(std::span<PointerImage const> frame);

// Appends one chunk: its code, its data's length and the data, then one zero byte when that length
// is odd (the length field does not count it).
void riff_push_chunk(Bytes& out, std::string_view code, std::span<std::uint8_t const> data);

// The frames (static pointer files) played in their order, each for `jiffies` sixtieths of a
// second, under the title.
Bytes cursor_write_ani(std::span<Bytes const> frames, std::uint32_t jiffies, std::string_view title);

}
