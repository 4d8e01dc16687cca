#include "records/base64_bytes.h"

#include <sodium.h>

namespace kavrion::records {

std::string encode_base64(std::span<std::uint8_t const> bytes)
{
    std::size_t const size = sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string text(size, '\0'); // the size counts the terminating NUL that libsodium writes
    sodium_bin2base64(text.data(), size, bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();
    return text;
}

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    // Without an end pointer libsodium fails unless the whole text was consumed.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
            sodium_base64_VARIANT_ORIGINAL)
        != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

}
