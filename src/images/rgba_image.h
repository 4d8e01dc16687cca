#pragma once

#include <cstdint>
#include <vector>

namespace kavrion::images {

// A decoded picture: rows top to bottom, 4 bytes a pixel (red, green, blue, straight alpha).
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> pixels; // width × height × 4 bytes
    bool operator==(RgbaImage const&) const = default;
};

}
