#pragma once

// The BMP decoder, by hand: the OS/2 and Windows headers (12, 40, 52, 56, 108 and 124 bytes),
// 1, 4, 8, 16, 24 and 32 bits a pixel, uncompressed or with bit-field masks, RLE8 and RLE4,
// bottom-up or top-down rows, as 8-bit RGBA. Files with an embedded JPEG or PNG are refused.

#include "images/decoded_image.h"

#include <span>

namespace kavrion::images {

bool starts_with_bmp_signature(std::span<std::uint8_t const> bytes);

DecodedImage decode_bmp(
    std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed = {});

}
