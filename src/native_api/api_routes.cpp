/*
 * Holds the allow-list of API routes and looks up the rule for a method and a path. The allow-list
 * has exact paths per method plus two GET path patterns. The exact tables are searched linearly by
 * path. Each pattern accepts one segment after its prefix, checked either as a lineup id or as a
 * key.
 */
#include "native_api/api_routes.h"

#include <algorithm>
#include <limits>

namespace kavrion::native_api {

using native_transport::HttpMethod;

namespace {

    struct ExactRoute {
        std::string_view path;
        RouteRule rule;
    };

    // Key lists that RouteRule refers to by span; as constexpr arrays at namespace scope they have
    // static storage, so the spans in the tables stay valid.
    constexpr std::string_view aim_training_keys[] = { "mode", "period" };
    constexpr std::string_view community_keys[] = { "q", "map", "side" };
    constexpr std::string_view token_key[] = { "token" };

    // GET rules set only query_keys; an empty rule means that any query pair is refused.
    constexpr ExactRoute get_routes[] = {
        { "/api/account", {} },
        { "/api/training", {} },
        { "/api/favorites", {} },
        { "/api/aim-training", { aim_training_keys } },
        { "/api/contributions", {} },
        { "/api/notifications", {} },
        { "/api/lineups/catalog", {} },
        { "/api/tactics/community", { community_keys } },
        { "/api/tactics/strategies", {} },
        { "/api/auth/reset-password", { token_key } },
    };

    constexpr std::string_view training_members[] = { "lineupId", "result" };
    constexpr std::string_view favorite_members[] = { "lineupId", "favorite" };
    constexpr std::string_view login_members[] = { "email", "password", "returnTo" };
    constexpr std::string_view verify_members[] = { "email", "code", "token" };
    constexpr std::string_view register_members[]
        = { "email", "nickname", "password", "termsAccepted", "termsVersion", "privacyVersion" };
    constexpr std::string_view reset_members[] = { "token", "password" };
    constexpr std::string_view email_member[] = { "email" };
    constexpr std::string_view email_password_members[] = { "email", "password" };

    // POST rules give the allowed body members and the byte limit of the compact JSON body; logout
    // allows no members at all.
    constexpr ExactRoute post_routes[] = {
        { "/api/training", { {}, training_members, 4096 } },
        { "/api/favorites", { {}, favorite_members, 2048 } },
        { "/api/auth/login", { {}, login_members, 8192 } },
        { "/api/auth/logout", { {}, {}, 1024 } },
        { "/api/auth/verify", { {}, verify_members, 4096 } },
        { "/api/auth/register", { {}, register_members, 12288 } },
        { "/api/auth/reset-password", { {}, reset_members, 8192 } },
        { "/api/auth/forgot-password", { {}, email_member, 4096 } },
        { "/api/auth/registration-status", { {}, email_password_members, 8192 } },
        { "/api/auth/resend-verification", { {}, email_member, 4096 } },
    };

    constexpr std::size_t segment_limit = 100;

    bool is_digit(char c) { return c >= '0' && c <= '9'; }

    bool is_key_byte(char c)
    {
        return is_digit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-';
    }

    // A whole number from 1 to 2^64-1.
    bool is_lineup_id(std::string_view digits)
    {
        // Example: "007" is 7 and passes, while "0" and "000" are 0 and fail.
        // "18446744073709551616" fails at its last digit, because 1844674407370955161 * 10 + 6
        // exceeds 2^64-1.
        std::uint64_t value = 0;
        for (char const c : digits) {
            if (!is_digit(c))
                return false;
            auto const digit = static_cast<std::uint64_t>(c - '0');
            if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
                return false;
            value = value * 10 + digit;
        }
        return value != 0;
    }

    std::optional<RouteRule> find_exact(std::span<ExactRoute const> routes, std::string_view route_path)
    {
        auto const found = std::ranges::find(routes, route_path, &ExactRoute::path);
        if (found == routes.end())
            return std::nullopt;
        return found->rule;
    }

}

bool match_route_pattern(std::string_view route_path, std::string_view prefix, SegmentKind kind)
{
    if (!route_path.starts_with(prefix))
        return false;
    auto const segment = route_path.substr(prefix.size());
    // An empty segment, as in "/api/lineups/", or one over 100 bytes fails before its kind is
    // checked.
    if (segment.empty() || segment.size() > segment_limit)
        return false;
    if (kind == SegmentKind::Numeric)
        return is_lineup_id(segment);
    return std::ranges::all_of(segment, is_key_byte);
}

std::optional<RouteRule> find_api_route(HttpMethod method, std::string_view route_path)
{
    // POST has no patterns, so only the exact table applies.
    if (method == HttpMethod::Post)
        return find_exact(post_routes, route_path);
    if (auto rule = find_exact(get_routes, route_path))
        return rule;
    // A lineup path gets the empty rule: no query keys and no body.
    if (match_route_pattern(route_path, lineup_route_prefix, SegmentKind::Numeric))
        return RouteRule {};
    // A strategy path may carry the "token" query key; "/api/tactics/strategies/abc_1" matches,
    // "/api/tactics/strategies/a.b" does not.
    if (match_route_pattern(route_path, strategy_route_prefix, SegmentKind::Key))
        return RouteRule { token_key, {}, 0 };
    return std::nullopt;
}

}
