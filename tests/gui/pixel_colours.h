#pragma once

// Colour tests for pixels read from the client's window (0xRRGGBB).

namespace kavrion::testing {

// The accent red of the pages' primary buttons and markers, in either theme.
// A pixel's brightness, the mean of its channels.
inline unsigned long luminance(unsigned long pixel)
{
    return (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3;
}

inline bool is_reddish(unsigned long pixel)
{
    auto const red = (pixel >> 16) & 0xff;
    auto const green = (pixel >> 8) & 0xff;
    auto const blue = pixel & 0xff;
    return red > 0xb0 && green < 0x90 && blue < 0x98;
}

}
