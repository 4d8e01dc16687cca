#pragma once

#include "native_transport/http_message.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace kavrion::native_api {

// Routes that the session rules name.
inline constexpr std::string_view account_route = "/api/account";
inline constexpr std::string_view sign_in_family_prefix = "/api/auth/";
inline constexpr std::string_view login_route = "/api/auth/login";
inline constexpr std::string_view logout_route = "/api/auth/logout";
inline constexpr std::string_view password_reset_route = "/api/auth/reset-password";

inline constexpr std::string_view lineup_route_prefix = "/api/lineups/";
inline constexpr std::string_view strategy_route_prefix = "/api/tactics/strategies/";

// What follows a route prefix: a lineup id, or the key of a shared strategy.
enum class SegmentKind : std::uint8_t {
    Numeric, // ASCII digits whose value is 1 to 2^64-1, leading zeros allowed
    Key, // A-Z, a-z, 0-9, "_" and "-"
};

// route_path is prefix followed by exactly one segment of 1 to 100 bytes of that kind.
bool match_route_pattern(std::string_view route_path, std::string_view prefix, SegmentKind kind);

// What pages may send on one route.
struct RouteRule {
    std::span<std::string_view const> query_keys; // none for POST
    std::span<std::string_view const> body_members; // none for GET
    std::uint64_t body_limit = 0; // bytes of the compact JSON body; 0 for GET
};

// The route of the allow-list for the method: exact routes first, then the two GET patterns.
// Byte for byte, so a trailing "/" or an empty segment is another route.
std::optional<RouteRule> find_api_route(native_transport::HttpMethod method, std::string_view route_path);

}
