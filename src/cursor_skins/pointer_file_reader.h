#pragma once

// Reading pointer files back: ours, and whatever files the user's pointer settings name, so every
// count, length and offset is checked against the bytes before it is used. What is read points into
// the caller's bytes.

#include "common/result.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kavrion::cursor_skins {

struct PointerDirectoryEntry {
    std::uint8_t width = 0; // as stored: 0 stands for 256
    std::uint8_t height = 0;
    std::uint16_t hotspot_x = 0;
    std::uint16_t hotspot_y = 0;
    std::uint32_t data_offset = 0;
    std::span<std::uint8_t const> data; // a PNG file in ours; other writers may store a bitmap
};

// A static pointer file: an icon directory of type 2.
Result<std::vector<PointerDirectoryEntry>> read_pointer_directory(std::span<std::uint8_t const> bytes);

struct RiffChunk {
    std::array<char, 4> code {};
    std::span<std::uint8_t const> data; // without the padding byte
};

// The nine fields of an animated pointer's "anih" chunk, in their order.
struct AnimationHeader {
    std::uint32_t header_size = 0;
    std::uint32_t frame_count = 0;
    std::uint32_t step_count = 0;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t bit_count = 0;
    std::uint32_t planes = 0;
    std::uint32_t display_rate = 0; // sixtieths of a second per frame
    std::uint32_t flags = 0;
};

struct AnimatedPointer {
    std::uint32_t riff_length = 0; // the form's own length field
    std::vector<RiffChunk> info; // the chunks of the "INFO" list ("INAM", "IART" ...), in order
    AnimationHeader header;
    std::vector<std::span<std::uint8_t const>> frames; // the "icon" chunks of the "fram" list
};

// An animated pointer file: a RIFF form of type "ACON" with an "anih" chunk and at least one frame.
Result<AnimatedPointer> read_animated_pointer(std::span<std::uint8_t const> bytes);

}
