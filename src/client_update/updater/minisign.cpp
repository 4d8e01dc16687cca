#include "client_update/updater/minisign.h"

#include "records/base64_bytes.h"
#include "records/utf8.h"

#include <algorithm>
#include <optional>
#include <sodium.h>
#include <vector>

namespace kavrion::client_update::updater {

namespace {

    constexpr std::string_view untrusted_prefix = "untrusted comment: ";
    constexpr std::string_view trusted_prefix = "trusted comment: ";
    constexpr std::string_view plain_algorithm = "Ed";
    constexpr std::string_view hashed_algorithm = "ED";
    constexpr std::size_t algorithm_size = 2;
    constexpr std::size_t public_key_size = algorithm_size + sizeof(MinisignKeyId) + 32;
    constexpr std::size_t signature_size = algorithm_size + sizeof(MinisignKeyId) + 64;
    constexpr std::string_view base64_digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    // The longest line the minisign tool reads whole, its "\n" not counted.
    constexpr std::size_t longest_untrusted_comment_line = 1022;
    constexpr std::size_t longest_signature_line = 101;
    constexpr std::size_t longest_trusted_comment_line = 8190;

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

    // The file's text, decoded from the Base64 it is handed over in. Only what is read of it must be
    // UTF-8, as the tool reads it: the rest of the untrusted comment and the lines after the last
    // value are bytes nobody reads.
    bool decode_file_text(std::string_view base64_text, std::string& text)
    {
        auto decoded = records::decode_base64(base64_text);
        if (!decoded)
            return false;
        text.assign(decoded->begin(), decoded->end());
        return true;
    }

    // A key or signature file read line by line as the minisign tool reads it. A line that a value
    // follows must end in "\n" within the tool's length for it and hold no NUL; the file's last value
    // line ends at "\n", a NUL or the end of the text, and whatever follows it is never read. A "\r"
    // ends the text of any line, so CRLF files read as LF ones.
    class ToolLines {
    public:
        explicit ToolLines(std::string_view text)
            : m_rest(text)
        {
        }

        std::optional<std::string_view> line(std::size_t longest)
        {
            auto const end = m_rest.find('\n');
            if (end == std::string_view::npos || end > longest)
                return std::nullopt;
            auto const line = m_rest.substr(0, end);
            if (line.find('\0') != std::string_view::npos)
                return std::nullopt;
            m_rest.remove_prefix(end + 1);
            return line.substr(0, line.find('\r'));
        }

        std::optional<std::string_view> last_line() const
        {
            if (m_rest.empty())
                return std::nullopt;
            return m_rest.substr(0, m_rest.find_first_of(std::string_view("\r\n\0", 3)));
        }

    private:
        std::string_view m_rest;
    };

    // The tool ignores the unused low bits of a padded last Base64 digit, which libsodium refuses
    // when set: they are cleared before decoding.
    std::string with_unused_bits_cleared(std::string_view line)
    {
        std::string text(line);
        std::size_t padding = 0;
        while (padding < text.size() && text[text.size() - 1 - padding] == '=')
            ++padding;
        if ((padding != 1 && padding != 2) || padding == text.size())
            return text;
        char& last = text[text.size() - padding - 1];
        auto const digit = base64_digits.find(last);
        if (digit != std::string_view::npos)
            last = base64_digits[digit & (padding == 1 ? ~0b11u : ~0b1111u)];
        return text;
    }

    std::optional<std::vector<std::uint8_t>> decoded_line(std::string_view line, std::size_t size)
    {
        auto bytes = records::decode_base64(with_unused_bits_cleared(line));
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
    if (!decode_file_text(base64_text, text))
        return Error(signature_error_text);
    ToolLines lines(text);
    auto const comment = lines.line(longest_untrusted_comment_line);
    auto const key_line = lines.last_line();
    if (!comment || !comment->starts_with(untrusted_prefix) || !key_line)
        return Error(signature_error_text);
    auto const bytes = decoded_line(*key_line, public_key_size);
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
    if (!decode_file_text(base64_text, text))
        return Error(signature_error_text);
    ToolLines lines(text);
    auto const comment = lines.line(longest_untrusted_comment_line);
    auto const signature_line = lines.line(longest_signature_line);
    auto const trusted_line = lines.line(longest_trusted_comment_line);
    auto const global_line = lines.last_line();
    if (!comment || !comment->starts_with(untrusted_prefix) || !signature_line || !trusted_line
        || !trusted_line->starts_with(trusted_prefix) || !is_utf8(trusted_line->substr(trusted_prefix.size()))
        || !global_line)
        return Error(signature_error_text);
    auto const bytes = decoded_line(*signature_line, signature_size);
    auto const global = decoded_line(*global_line, 64);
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
    signature.trusted_comment = std::string(trusted_line->substr(trusted_prefix.size()));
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
