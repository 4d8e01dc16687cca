#pragma once

// The one PNG writer: 8-bit RGBA, not interlaced, adaptive row filters and no ancillary chunks, so
// the same pixels give the same bytes on every run.

#include "images/rgba_image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kavrion::images {

struct EncodeOptions {
    int compression_level = 1; // zlib's level; 1 is its fastest (Z_BEST_SPEED)
    std::optional<std::size_t> max_output_bytes; // no budget when empty
};

enum class EncodeFailure : std::uint8_t {
    None,
    OverBudget, // the file would be longer than max_output_bytes
    Failed, // the encoder refused the picture or ran out of memory
};

struct EncodedPng {
    EncodeFailure failure = EncodeFailure::None;
    std::vector<std::uint8_t> bytes; // a complete PNG file; empty unless failure is None
};

EncodedPng encode_png(RgbaImage const& image, EncodeOptions const& options = {});

}
