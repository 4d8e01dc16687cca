#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kavrion::images {

inline constexpr std::size_t rgba_bytes_per_pixel = 4;

// A decoded picture: rows top to bottom, 4 bytes a pixel (red, green, blue, straight alpha).
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels; // width × height × 4 bytes
    bool operator==(RgbaImage const&) const = default;
};

}
