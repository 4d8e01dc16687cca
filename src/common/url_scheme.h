#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrion::url_detail {

// The schemes whose URLs always have a host (file URLs an empty one at least) and a parsed path.
struct SpecialScheme {
    std::string_view name;
    std::optional<std::uint16_t> default_port;
};

inline constexpr std::array<SpecialScheme, 6> special_schemes { {
    { "ftp", 21 },
    { "file", std::nullopt },
    { "http", 80 },
    { "https", 443 },
    { "ws", 80 },
    { "wss", 443 },
} };

inline SpecialScheme const* find_special_scheme(std::string_view scheme)
{
    for (auto const& special : special_schemes) {
        if (special.name == scheme)
            return &special;
    }
    return nullptr;
}

inline bool is_special_scheme(std::string_view scheme) { return find_special_scheme(scheme) != nullptr; }

}
