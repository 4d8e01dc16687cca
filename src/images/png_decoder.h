#pragma once

// The one PNG decoder. Every caller states its own limits; the decoder checks them against the
// header before it allocates the picture, so a lying header costs nothing.

#include "images/decoded_image.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kavrion::images {

// The first eight bytes of every PNG file.
inline constexpr std::array<std::uint8_t, 8> png_signature { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

bool starts_with_png_signature(std::span<std::uint8_t const> bytes);

// Any colour type and bit depth, interlaced or not, comes out as 8-bit RGBA: palettes and grey
// expanded, transparency chunks turned into alpha, 16-bit samples scaled with rounding. Ancillary
// chunks (gamma, colour profiles, text) are skipped unread.
DecodedImage decode_png(
    std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed = {});

}
