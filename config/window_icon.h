#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kavrion::config {

// The icon of every window that sets none of its own, and of the tray: the 16-pixel image of the
// application icon, taken from icons/icon.ico at build time.
inline constexpr int default_window_icon_size = 16;
inline constexpr std::size_t default_window_icon_bytes = 4 * default_window_icon_size * default_window_icon_size;

extern std::array<std::uint8_t, default_window_icon_bytes> const default_window_icon_pixels;

// RGBA, 8 bits per channel, rows top to bottom.
struct WindowIcon {
    int width = 0;
    int height = 0;
    std::span<std::uint8_t const> rgba;
};

}
