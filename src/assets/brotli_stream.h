#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kavrion::assets {

// The whole decompressed content of one brotli stream, fed to the decoder in 4,096-byte blocks and
// written straight into the result in windows of at most 4,096 bytes; nothing when the stream is
// damaged, cut short, followed by stray bytes, or holds other than `decoded_size` bytes.
std::optional<std::string> decompress_brotli_stream(std::span<std::uint8_t const> stream, std::size_t decoded_size);

}
