#include "assets/page_nonces.h"

#include "assets/nonce_placeholders.h"

#include <cstdint>
#include <sodium.h>
#include <stdexcept>

namespace kavrion::assets {

namespace {

    void ensure_sodium()
    {
        static bool const ready = sodium_init() >= 0;
        if (!ready)
            throw std::runtime_error("libsodium failed to initialise");
    }

    std::vector<std::string> fill(std::string& page, std::string_view placeholder)
    {
        std::vector<std::string> nonces;
        for (auto at = page.find(placeholder); at != std::string::npos; at = page.find(placeholder, at)) {
            nonces.push_back(fresh_nonce());
            page.replace(at, placeholder.size(), nonces.back());
            at += nonces.back().size();
        }
        return nonces;
    }

}

std::string fresh_nonce()
{
    ensure_sodium();
    std::uint64_t value = 0;
    randombytes_buf(&value, sizeof value);
    return std::to_string(value);
}

PageNonces fill_nonce_placeholders(std::string& page)
{
    PageNonces nonces;
    nonces.script = fill(page, script_nonce_placeholder);
    nonces.style = fill(page, style_nonce_placeholder);
    return nonces;
}

}
