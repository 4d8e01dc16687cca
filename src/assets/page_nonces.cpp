/*
 * Makes decimal random nonces with libsodium and puts one in place of each placeholder in a page,
 * recording each in the policy text.
 */
#include "assets/page_nonces.h"

#include <charconv>
#include <sodium.h>
#include <stdexcept>

namespace kavrion::assets {

namespace {

    void ensure_sodium()
    {
        // Initialised once; if it failed, every later call throws.
        static bool const ready = sodium_init() >= 0;
        if (!ready)
            throw std::runtime_error("libsodium failed to initialise");
    }

}

Nonce Nonce::fresh()
{
    ensure_sodium();
    std::uint64_t value = 0;
    randombytes_buf(&value, sizeof value);
    Nonce nonce;
    // The largest 64-bit value has 20 decimal digits, the buffer's size, so the digits always fit.
    auto const written = std::to_chars(nonce.m_digits.data(), nonce.m_digits.data() + nonce.m_digits.size(), value);
    nonce.m_length = static_cast<std::size_t>(written.ptr - nonce.m_digits.data());
    return nonce;
}

void fill_nonce_placeholders(std::string& page, std::string_view placeholder, std::string& policy_text)
{
    for (auto at = page.find(placeholder); at != std::string::npos; at = page.find(placeholder, at)) {
        auto const nonce = Nonce::fresh();
        page.replace(at, placeholder.size(), nonce.text());
        // The search resumes after the inserted nonce, so text already replaced is not scanned
        // again.
        at += nonce.text().size();
        ((policy_text += " 'nonce-") += nonce.text()) += '\'';
    }
}

}
