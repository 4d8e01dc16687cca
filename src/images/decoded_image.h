#pragma once

#include "images/rgba_image.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace kavrion::images {

// What a caller allows one decode: every decoder checks the sides against its header before it
// allocates the picture, so a lying header costs nothing.
struct DecodeLimits {
    std::uint32_t max_width = 0; // refused by the decoder itself (libpng's user limits)
    std::uint32_t max_height = 0;
    std::uint64_t max_pixels = 0; // width × height
    std::uint64_t max_decoded_bytes = 0; // width × height × the decoder's own bytes a pixel (within_size_limits)
    std::size_t max_chunk_bytes = 0; // the largest allocation for one chunk's data (libpng reads 0 as none)
    std::uint64_t max_decoder_memory = 0; // what libjpeg's memory manager may hold; 0: its default
    std::uint32_t max_scans = 0; // of a progressive JPEG; 0: no limit
};

// Why a picture was not decoded; each caller maps the kind to its own text.
enum class DecodeFailure : std::uint8_t {
    None,
    Refused, // not of the format, broken before its picture data, or a side over the decoder's limits
    TooLarge, // a side of 0, or over the limit of pixels or decoded bytes
    Corrupt, // the header passed but the picture data does not decode
    Stopped, // the caller's check between the header and the picture data said no
};

// Asked once the header has passed the limits, before the picture is allocated and decoded: the
// caller's last word on going on (a deadline). Empty: always on.
using ProceedCheck = std::function<bool()>;

inline bool may_proceed(ProceedCheck const& proceed) { return !proceed || proceed(); }

struct DecodedImage {
    DecodeFailure failure = DecodeFailure::None;
    RgbaImage image; // empty unless failure is None
};

// The header's size against the caller's pixel and byte limits; the sides against the decoder
// limits are each decoder's own test. The decoded bytes are counted at the depth the decoder itself
// reads the picture to before it becomes 8-bit RGBA (a 16-bit RGBA PNG: 8 bytes a pixel), and never
// below the 4 of the result.
inline bool within_size_limits(std::uint64_t width, std::uint64_t height, DecodeLimits const& limits,
    std::uint64_t own_bytes_per_pixel = rgba_bytes_per_pixel)
{
    std::uint64_t const pixels = width * height;
    std::uint64_t const bytes_per_pixel = std::max<std::uint64_t>(own_bytes_per_pixel, rgba_bytes_per_pixel);
    return width > 0 && height > 0 && pixels <= limits.max_pixels
        && pixels <= limits.max_decoded_bytes / bytes_per_pixel;
}

inline bool within_side_limits(std::uint64_t width, std::uint64_t height, DecodeLimits const& limits)
{
    return width <= limits.max_width && height <= limits.max_height;
}

}
