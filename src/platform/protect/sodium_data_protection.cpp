/*
 * Seals and opens secrets with XChaCha20-Poly1305 under the user's key. protect reads or creates
 * the key file, then writes a random nonce and the ciphertext. unprotect only reads the key, so
 * opening never makes one. user_data_protection leaves the key file unset when there is no folder
 * or libsodium fails to start.
 */
#include "platform/protect/sodium_data_protection.h"

#include "platform/protect/user_key.h"

#include <mutex>
#include <sodium.h>

namespace kavrion::protect {

namespace {

    constexpr std::size_t nonce_size = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    constexpr std::size_t tag_size = crypto_aead_xchacha20poly1305_ietf_ABYTES;
    // The user key's 32 bytes must be exactly the key length this cipher takes.
    static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == user_key_size);

    unsigned char const* bytes_of(std::string_view text) { return reinterpret_cast<unsigned char const*>(text.data()); }
    unsigned char* bytes_of(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

    // Sealed bytes are the random nonce followed by the ciphertext with its tag; the associated
    // text is authenticated, never stored.
    class SodiumDataProtection final : public DataProtection {
    public:
        SodiumDataProtection(std::shared_ptr<files::Files> files, std::optional<std::filesystem::path> key_file)
            : m_files(std::move(files))
            , m_key_file(std::move(key_file))
        {
        }

        std::optional<std::string> protect(std::string_view plain, std::string_view associated) override
        {
            if (!m_key_file)
                return std::nullopt;
            std::optional<UserKey> key;
            {
                // Key creation is serialized within this object, so two threads cannot both find
                // the file missing and each write a different key.
                std::lock_guard const guard(m_key_creation);
                key = read_or_make_user_key(*m_files, *m_key_file);
            }
            if (!key)
                return std::nullopt;
            // Layout example: 10 plain bytes become 24 bytes of nonce, 10 of ciphertext and 16 of
            // tag, 50 in all.
            std::string sealed(nonce_size + plain.size() + tag_size, '\0');
            randombytes_buf(sealed.data(), nonce_size);
            // The nonce is taken from the start of sealed, where it was just drawn.
            crypto_aead_xchacha20poly1305_ietf_encrypt(bytes_of(sealed) + nonce_size, nullptr, bytes_of(plain),
                plain.size(), bytes_of(associated), associated.size(), nullptr, bytes_of(sealed), key->data());
            return sealed;
        }

        std::optional<std::string> unprotect(std::string_view sealed, std::string_view associated) override
        {
            // Anything shorter than a nonce plus a tag cannot have been sealed here.
            if (!m_key_file || sealed.size() < nonce_size + tag_size)
                return std::nullopt;
            auto const key = read_user_key(*m_files, *m_key_file);
            if (!key)
                return std::nullopt;
            std::string plain(sealed.size() - nonce_size - tag_size, '\0');
            // The ciphertext passed includes its trailing tag. Decryption fails on any changed
            // byte, a wrong key or a different associated text.
            if (crypto_aead_xchacha20poly1305_ietf_decrypt(bytes_of(plain), nullptr, nullptr,
                    bytes_of(sealed) + nonce_size, sealed.size() - nonce_size, bytes_of(associated), associated.size(),
                    bytes_of(sealed), key->data())
                != 0) {
                sodium_memzero(plain.data(), plain.capacity());
                return std::nullopt;
            }
            return plain;
        }

    private:
        std::shared_ptr<files::Files> m_files;
        std::optional<std::filesystem::path> m_key_file;
        std::mutex m_key_creation;
    };

}

std::unique_ptr<DataProtection> user_data_protection(
    std::shared_ptr<files::Files> files, std::optional<std::filesystem::path> folder)
{
    std::optional<std::filesystem::path> key_file;
    // sodium_init returns 1 when libsodium is already started, so only a negative result leaves
    // the key file unset and makes every call fail.
    if (folder && sodium_init() >= 0)
        key_file = *folder / user_key_file_name;
    return std::make_unique<SodiumDataProtection>(std::move(files), std::move(key_file));
}

}
