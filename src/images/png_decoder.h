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

// What the header announces, as the decoder reads it with the caller's limits; nothing is decoded.
struct PngHeaderInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint64_t stored_pixel_bytes = 0; // the picture in its own format: rows of its samples, unexpanded
};

struct HeaderRead {
    DecodeFailure failure = DecodeFailure::None; // None or Refused
    PngHeaderInfo header;
};

HeaderRead read_png_header(std::span<std::uint8_t const> bytes, DecodeLimits const& limits);

// Any colour type and bit depth, interlaced or not, comes out as 8-bit RGBA: palettes and grey
// expanded, transparency chunks turned into alpha, 16-bit samples scaled with rounding. Ancillary
// chunks (gamma, colour profiles, text) are skipped unread.
DecodedImage decode_png(
    std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed = {});

}
