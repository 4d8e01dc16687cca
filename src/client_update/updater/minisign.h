#pragma once

// Minisign public keys and signatures, each handed over as Base64 of its file's text, and the check
// of a package against them. The lines are read as the minisign tool reads them, so a signature file
// it accepts is accepted and one it refuses is refused; beyond the tool, the trusted comment, the one
// text taken from a file, must be UTF-8.

#include "common/result.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kavrion::client_update::updater {

using MinisignKeyId = std::array<std::uint8_t, 8>;

struct MinisignPublicKey {
    MinisignKeyId key_id {};
    std::array<std::uint8_t, 32> key {};
};

struct MinisignSignature {
    bool prehashed = false; // "ED": the signature covers the package's BLAKE2b-512 hash
    MinisignKeyId key_id {};
    std::array<std::uint8_t, 64> signature {};
    std::string trusted_comment;
    std::array<std::uint8_t, 64> global_signature {};
};

// The text of every failure of reading or checking a signature.
inline constexpr std::string_view signature_error_text = "the update signature is not valid";

Result<MinisignPublicKey> read_minisign_public_key(std::string_view base64_text);
Result<MinisignSignature> read_minisign_signature(std::string_view base64_text);

// Both texts as configured and offered; fails with signature_error_text unless the package carries a
// valid signature of that key over it and over its trusted comment.
Result<void> verify_minisign(
    std::string_view public_key_base64, std::string_view signature_base64, std::span<std::uint8_t const> package);

}
