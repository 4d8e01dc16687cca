/*
 * Makes a fresh Ed25519 key pair with libsodium on construction and writes its public key in
 * minisign's text form. sign builds a complete minisign signature file with the same secret key.
 * Each text is Base64-encoded once more, whole, through the shared base64 helper, and the
 * destructor wipes the secret key.
 */
#pragma once

#include <array>
#include <cstdint>
#include <fmt/format.h>
#include <sodium.h>
#include <string>
#include <string_view>

namespace kavrion::testing {

// A throwaway minisign key pair made for one test run and never stored. public_key_text is what a
// deployment places in its update-key setting: Base64 of the two-line minisign public-key text.
struct MinisignTestKey {
    // These are random bytes, not derived from the key, written after the algorithm tag of both
    // the public-key line and every signature line.
    std::array<unsigned char, 8> key_id {};
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key {};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret_key {};
    std::string public_key_text;

    MinisignTestKey()
    {
        // sodium_init answers 1, not an error, when libsodium is already initialised, so each new
        // key may call it again.
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium failed to initialise");
        crypto_sign_keypair(public_key.data(), secret_key.data());
        randombytes_buf(key_id.data(), key_id.size());
        std::string key_line = "Ed";
        key_line.append(reinterpret_cast<char const*>(key_id.data()), key_id.size());
        key_line.append(reinterpret_cast<char const*>(public_key.data()), public_key.size());
        // Reads key_id as a little-endian number for the comment line: bytes 01 02 00 00 00 00 00
        // 00 give 0x201, printed as 0000000000000201.
        std::uint64_t id_number = 0;
        for (std::size_t i = 0; i < key_id.size(); ++i)
            id_number |= std::uint64_t(key_id[i]) << (8 * i);
        std::string const text
            = fmt::format("untrusted comment: minisign public key: {:016X}\n{}\n", id_number, base64(key_line));
        public_key_text = base64(text);
    }
    // Copies are not allowed, so the secret key lives in this one object, whose destructor zeroes
    // it.
    MinisignTestKey(MinisignTestKey const&) = delete;
    MinisignTestKey& operator=(MinisignTestKey const&) = delete;
    ~MinisignTestKey() { sodium_memzero(secret_key.data(), secret_key.size()); }

    // Base64 of a minisign signature file over bytes, made as minisign makes it by default: the
    // signature covers the bytes' BLAKE2b-512 hash, the global one the signature and trusted comment.
    std::string sign(std::string_view bytes, std::string_view trusted_comment = "timestamp:1765700000") const
    {
        std::array<unsigned char, crypto_generichash_BYTES_MAX> hash {};
        crypto_generichash(
            hash.data(), hash.size(), reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(), nullptr, 0);
        std::array<unsigned char, crypto_sign_BYTES> signature {};
        // Signs the 64-byte BLAKE2b hash rather than the bytes, which goes with the "ED" tag
        // written below; the key line uses "Ed".
        crypto_sign_detached(signature.data(), nullptr, hash.data(), hash.size(), secret_key.data());
        std::string const signature_bytes(reinterpret_cast<char const*>(signature.data()), signature.size());
        std::string line = "ED";
        line.append(reinterpret_cast<char const*>(key_id.data()), key_id.size());
        line += signature_bytes;
        // The global signature covers the raw signature bytes followed by the trusted comment
        // text, without its "trusted comment: " prefix.
        std::string const global_message = signature_bytes + std::string(trusted_comment);
        std::array<unsigned char, crypto_sign_BYTES> global {};
        crypto_sign_detached(global.data(), nullptr, reinterpret_cast<unsigned char const*>(global_message.data()),
            global_message.size(), secret_key.data());
        std::string const global_bytes(reinterpret_cast<char const*>(global.data()), global.size());
        return base64(
            fmt::format("untrusted comment: signature from minisign secret key\n{}\ntrusted comment: {}\n{}\n",
                base64(line), trusted_comment, base64(global_bytes)));
    }

    static std::string base64(std::string const& bytes)
    {
        // The encoded length counts the terminating zero that sodium_bin2base64 writes: 3 bytes
        // need 4 characters plus 1, and 32 bytes need 44 plus 1.
        std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(text.data(), text.size(), reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size(),
            sodium_base64_VARIANT_ORIGINAL);
        text.resize(text.size() - 1); // the terminating zero
        return text;
    }
};

}
