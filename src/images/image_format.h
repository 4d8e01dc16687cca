#pragma once

// Pictures by their content: the leading bytes decide the format, never a file name.

#include "images/decoded_image.h"

#include <span>

namespace kavrion::images {

enum class ImageFormat : std::uint8_t { Unknown, Png, Jpeg, Gif, Bmp };

ImageFormat image_format_of(std::span<std::uint8_t const> bytes);

// The decoder of the format the bytes start with; Refused for an unknown one.
DecodedImage decode_image(
    std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed = {});

}
