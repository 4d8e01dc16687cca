#pragma once

#include <cstdint>

namespace kavrion {

// Places and sizes on the screen in physical pixels, as the window system counts them.
struct ScreenPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(ScreenPoint const&) const = default;
};

struct ScreenSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(ScreenSize const&) const = default;
};

struct ScreenRect {
    ScreenPoint origin;
    ScreenSize size;
    bool operator==(ScreenRect const&) const = default;
};

}
