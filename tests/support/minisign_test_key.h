#pragma once

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <sodium.h>
#include <string>

namespace kavrion::testing {

// A throwaway minisign key pair made for one test run and never stored. public_key_text is what a
// deployment places in its update-key setting: Base64 of the two-line minisign public-key text.
struct MinisignTestKey {
    std::array<unsigned char, 8> key_id {};
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key {};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key {};
    std::string public_key_text;

    MinisignTestKey()
    {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium failed to initialise");
        crypto_sign_keypair(public_key.data(), secret_key.data());
        randombytes_buf(key_id.data(), key_id.size());
        std::string key_line = "Ed";
        key_line.append(reinterpret_cast<char const*>(key_id.data()), key_id.size());
        key_line.append(reinterpret_cast<char const*>(public_key.data()), public_key.size());
        std::uint64_t id_number = 0;
        for (std::size_t i = 0; i < key_id.size(); ++i)
            id_number |= std::uint64_t(key_id[i]) << (8 * i);
        std::string const text
            = fmt::format("untrusted comment: minisign public key: {:016X}\n{}\n", id_number, base64(key_line));
        public_key_text = base64(text);
    }
    MinisignTestKey(MinisignTestKey const&) = delete;
    MinisignTestKey& operator=(MinisignTestKey const&) = delete;
    ~MinisignTestKey() { sodium_memzero(secret_key.data(), secret_key.size()); }

    static std::string base64(std::string const& bytes)
    {
        std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(text.data(), text.size(), reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(),
            sodium_base64_VARIANT_ORIGINAL);
        text.resize(text.size() - 1); // the terminating zero
        return text;
    }
};

}
