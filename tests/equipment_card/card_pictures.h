#pragma once

// Card pictures as the page could send them: PNG files of chosen sizes and depths, and their data
// URLs.

#include "equipment_card/card_rules.h"
#include "images/png_builder.h"
#include "records/base64_bytes.h"

#include <string>

namespace kavrion::testing {

// A picture of one colour; its rows are all alike, so even a large one compresses to little.
inline Bytes solid_png(std::uint32_t width, std::uint32_t height, std::uint8_t bit_depth = 8,
    std::vector<PngChunk> const& before_data = {})
{
    std::size_t const row_bytes = std::size_t { width } * 4 * (bit_depth / 8);
    Bytes rows;
    rows.reserve((row_bytes + 1) * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        rows.push_back(0); // no filter
        for (std::size_t x = 0; x < row_bytes; ++x)
            rows.push_back(static_cast<std::uint8_t>(x % 4 == 3 ? 0xff : 0x40 + x % 4));
    }
    return simple_png({ width, height, bit_depth, 6, 0 }, rows, before_data);
}

// A PNG that only announces its size: its header, and picture data that ends at once.
inline Bytes announced_png(std::uint32_t width, std::uint32_t height) { return simple_png({ width, height }, {}); }

inline std::string png_data_url(Bytes const& file)
{
    return std::string(equipment_card::png_data_url_prefix) + records::encode_base64(file);
}

}
