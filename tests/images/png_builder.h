#pragma once

// Builds PNG files chunk by chunk, so tests can make any colour type, depth or interlacing, and
// files that lie or break in chosen places.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::testing {

using Bytes = std::vector<std::uint8_t>;

struct PngHeader {
    std::uint32_t width = 1;
    std::uint32_t height = 1;
    std::uint8_t bit_depth = 8;
    std::uint8_t colour_type = 6;
    std::uint8_t interlace = 0;
};

// The signature, then the chunks in order.
struct PngChunk {
    std::string_view code;
    Bytes data;
};
Bytes png_file(std::vector<PngChunk> const& chunks);

Bytes ihdr_data(PngHeader const& header);

// The scanlines (each with its filter byte) compressed as one "IDAT".
PngChunk idat(Bytes const& scanlines);

// IHDR, the chunks given, one IDAT of the scanlines, IEND.
Bytes simple_png(PngHeader const& header, Bytes const& scanlines, std::vector<PngChunk> const& before_data = {});

// The chunk codes of a PNG file, in order.
std::vector<std::string> png_chunk_codes(Bytes const& file);

}
