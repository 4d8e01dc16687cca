#include "client_update/updater/minisign.h"

#include "records/base64_bytes.h"
#include "records/utf8.h"

#include <algorithm>
#include <optional>
#include <sodium.h>
#include <vector>

namespace kavrion::client_update::updater {

namespace {

    constexpr std::string_view untrusted_prefix = "untrusted comment:";
    constexpr std::string_view trusted_prefix = "trusted comment: ";
    constexpr std::string_view plain_algorithm = "Ed";
    constexpr std::string_view hashed_algorithm = "ED";
    constexpr std::size_t algorithm_size = 2;
    constexpr std::size_t public_key_size = algorithm_size + sizeof(MinisignKeyId) + 32;
    constexpr std::size_t signature_size = algorithm_size + sizeof(MinisignKeyId) + 64;

    bool is_utf8(std::string_view text)
    {
        while (!text.empty()) {
            auto const length = records::utf8_sequence_length(text);
            if (length == 0)
                return false;
            text.remove_prefix(length);
        }
        return true;
    }

    // The file's lines, split on "\n" or "\r\n"; a final line break ends the last line.
    std::optional<std::vector<std::string_view>> file_lines(std::string_view base64_text, std::string& storage)
    {
        auto decoded = records::decode_base64(base64_text);
        if (!decoded)
            return std::nullopt;
        storage.assign(decoded->begin(), decoded->end());
        if (!is_utf8(storage))
            return std::nullopt;
        std::vector<std::string_view> lines;
        std::string_view rest = storage;
        while (!rest.empty()) {
            auto const end = rest.find('\n');
            auto line = rest.substr(0, end);
            if (line.ends_with('\r'))
                line.remove_suffix(1);
            lines.push_back(line);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return lines;
    }

    std::optional<std::vector<std::uint8_t>> decoded_line(std::string_view line, std::size_t size)
    {
        auto bytes = records::decode_base64(line);
        if (!bytes || bytes->size() != size)
            return std::nullopt;
        return bytes;
    }

    template<std::size_t N>
    void copy_into(std::array<std::uint8_t, N>& target, std::span<std::uint8_t const> source)
    {
        std::copy_n(source.begin(), N, target.begin());
    }

    std::string_view algorithm_of(std::vector<std::uint8_t> const& bytes)
    {
        return { reinterpret_cast<char const*>(bytes.data()), algorithm_size };
    }

}

Result<MinisignPublicKey> read_minisign_public_key(std::string_view base64_text)
{
    std::string text;
    auto const lines = file_lines(base64_text, text);
    if (!lines || lines->size() != 2 || !(*lines)[0].starts_with(untrusted_prefix))
        return Error(signature_error_text);
    auto const bytes = decoded_line((*lines)[1], public_key_size);
    if (!bytes || algorithm_of(*bytes) != plain_algorithm)
        return Error(signature_error_text);
    MinisignPublicKey key;
    std::span<std::uint8_t const> const rest(*bytes);
    copy_into(key.key_id, rest.subspan(algorithm_size));
    copy_into(key.key, rest.subspan(algorithm_size + key.key_id.size()));
    return key;
}

Result<MinisignSignature> read_minisign_signature(std::string_view base64_text)
{
    std::string text;
    auto const lines = file_lines(base64_text, text);
    if (!lines || lines->size() != 4 || !(*lines)[0].starts_with(untrusted_prefix)
        || !(*lines)[2].starts_with(trusted_prefix))
        return Error(signature_error_text);
    auto const bytes = decoded_line((*lines)[1], signature_size);
    auto const global = decoded_line((*lines)[3], 64);
    if (!bytes || !global)
        return Error(signature_error_text);
    auto const algorithm = algorithm_of(*bytes);
    if (algorithm != plain_algorithm && algorithm != hashed_algorithm)
        return Error(signature_error_text);
    MinisignSignature signature;
    signature.prehashed = algorithm == hashed_algorithm;
    std::span<std::uint8_t const> const rest(*bytes);
    copy_into(signature.key_id, rest.subspan(algorithm_size));
    copy_into(signature.signature, rest.subspan(algorithm_size + signature.key_id.size()));
    signature.trusted_comment = std::string((*lines)[2].substr(trusted_prefix.size()));
    copy_into(signature.global_signature, *global);
    return signature;
}

Result<void> verify_minisign(
    std::string_view public_key_base64, std::string_view signature_base64, std::span<std::uint8_t const> package)
{
    auto const key = read_minisign_public_key(public_key_base64);
    auto const signature = read_minisign_signature(signature_base64);
    if (!key || !signature || key->key_id != signature->key_id || sodium_init() < 0)
        return Error(signature_error_text);
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> hash {};
    std::span<std::uint8_t const> signed_bytes = package;
    if (signature->prehashed) {
        crypto_generichash(hash.data(), hash.size(), package.data(), package.size(), nullptr, 0);
        signed_bytes = hash;
    }
    if (crypto_sign_verify_detached(
            signature->signature.data(), signed_bytes.data(), signed_bytes.size(), key->key.data())
        != 0)
        return Error(signature_error_text);
    std::vector<std::uint8_t> global_message(signature->signature.begin(), signature->signature.end());
    global_message.insert(global_message.end(), signature->trusted_comment.begin(), signature->trusted_comment.end());
    if (crypto_sign_verify_detached(
            signature->global_signature.data(), global_message.data(), global_message.size(), key->key.data())
        != 0)
        return Error(signature_error_text);
    return {};
}

}
