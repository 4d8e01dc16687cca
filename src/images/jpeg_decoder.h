#pragma once

// The JPEG decoder: baseline and progressive files, grey, YCbCr, RGB and Adobe CMYK, always as
// 8-bit RGBA. libjpeg's memory manager holds at most the caller's decoder memory (a progressive file
// keeps every coefficient of the picture), and a progressive file stops after the caller's number
// of scans. A file cut short, or whose coded data is damaged, is Corrupt: no pixel is made up.

#include "images/decoded_image.h"

#include <span>

namespace kavrion::images {

bool starts_with_jpeg_signature(std::span<std::uint8_t const> bytes);

DecodedImage decode_jpeg(
    std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed = {});

}
