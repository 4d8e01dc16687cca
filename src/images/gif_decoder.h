#pragma once

// The GIF decoder: the first picture of the file only, drawn at its place on the logical screen
// (transparent where it does not cover), as 8-bit RGBA. The screen and the picture's own sides are
// both checked against the caller's limits before anything of their size is allocated, and the file
// is read record by record, never whole.

#include "images/decoded_image.h"

#include <span>

namespace kavrion::images {

bool starts_with_gif_signature(std::span<std::uint8_t const> bytes);

DecodedImage decode_gif(
    std::span<std::uint8_t const> bytes, DecodeLimits const& limits, ProceedCheck const& proceed = {});

}
