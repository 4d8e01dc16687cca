#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kavrion::assets {

// The whole decompressed content of one brotli stream, fed to the decoder in 4,096-byte blocks;
// nothing when the stream is damaged, cut short or followed by stray bytes.
std::optional<std::string> decompress_brotli_stream(std::span<std::uint8_t const> stream);

}
