#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion::assets {

// A nonce: 8 bytes from the system's random source as an unsigned 64-bit number in decimal, its
// digits kept in place.
class Nonce {
public:
    static Nonce fresh();
    std::string_view text() const { return { m_digits.data(), m_length }; }

private:
    std::array<char, 20> m_digits {};
    std::size_t m_length = 0;
};

// Replaces every occurrence of the placeholder in the page with a fresh nonce of its own, and
// appends each to the policy text as " 'nonce-<value>'", in the order they stand in the page.
void fill_nonce_placeholders(std::string& page, std::string_view placeholder, std::string& policy_text);

}
