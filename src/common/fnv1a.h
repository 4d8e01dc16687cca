#pragma once

// FNV-1a with 64 bits: a short, stable name for a set of bytes (never a check against tampering).

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace kavrion {

class Fnv1a {
public:
    void add(std::span<std::uint8_t const> bytes)
    {
        for (auto const byte : bytes) {
            m_hash ^= byte;
            m_hash *= prime;
        }
    }
    void add(std::string_view text) { add({ reinterpret_cast<std::uint8_t const*>(text.data()), text.size() }); }

    std::uint64_t value() const { return m_hash; }

    // The value as 16 lower-case hexadecimal digits.
    std::string hex() const
    {
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(m_hash));
        return digits;
    }

private:
    static constexpr std::uint64_t offset_basis = 14695981039346656037ULL;
    static constexpr std::uint64_t prime = 1099511628211ULL;
    std::uint64_t m_hash = offset_basis;
};

}
