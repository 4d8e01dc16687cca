/*
 * Turns the Set-Cookie headers of a service reply into a change of the login session.
 * parse_session_cookie reads one header, ignores cookies with other names, demands the security
 * attributes against the answering endpoint's host and derives the expiry from Max-Age or Expires.
 * read_reply_cookies applies this to each header of a reply, the last session cookie winning, and
 * session_change_from_reply then filters the result by route and status. Replace owns the new
 * session and wipes its token when it is assigned over or destroyed.
 */
#include "native_api/session_cookie.h"

#include "common/secret_memory.h"
#include "common/url_encoding.h"
#include "native_api/api_routes.h"
#include "native_api/http_date.h"

#include <algorithm>
#include <limits>

namespace kavrion::native_api {

using native_transport::EndpointIndex;

namespace {

    constexpr std::string_view malformed_cookie = "服务端登录状态格式无效";
    constexpr std::string_view insecure_cookie = "服务端登录状态的安全属性无效";
    constexpr std::string_view cookie_without_lifetime = "服务端登录状态缺少有效期";
    constexpr std::string_view no_new_session = "服务端没有建立新的登录状态，请重新登录";

    constexpr std::int64_t longest_lifetime = std::numeric_limits<std::int64_t>::max();

    bool is_hex_digit(char c)
    {
        return url_detail::is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    }

    // Domain may be left out (or empty), or name the answering host, with one leading dot allowed.
    bool is_own_domain(std::optional<CookieAttribute> const& domain, EndpointIndex index)
    {
        // An absent attribute, one without a value and an empty value all count as the answering
        // host.
        if (!domain || !domain->value || domain->value->empty())
            return true;
        auto host = *domain->value;
        // Only one dot is removed: "..host" is compared as ".host" and fails.
        if (host.starts_with('.'))
            host.remove_prefix(1);
        return host == native_transport::endpoint_host(index);
    }

    bool has_security_attributes(SetCookie const& cookie, EndpointIndex index)
    {
        // Of repeated attributes the last counts; Path must be exactly "/", SameSite must be
        // Strict in any letter case, and Secure and HttpOnly need only be present.
        auto const path = cookie.last("Path");
        auto const same_site = cookie.last("SameSite");
        return cookie.has("Secure") && cookie.has("HttpOnly") && path && path->value == "/"
            && is_own_domain(cookie.last("Domain"), index) && same_site && same_site->value
            && url_detail::equals_ignoring_ascii_case(*same_site->value, "Strict");
    }

    // Seconds of a Max-Age value: "-" and digits, a negative one as 0 and one beyond 64 bits as
    // the longest lifetime. An empty value, or one without digits, is no lifetime at all: read as
    // "forever" it would make a session that never ends.
    std::optional<std::int64_t> max_age_seconds(std::string_view value)
    {
        // "-5" gives 0, "120" gives 120, while "", "-" and "12a" give no lifetime.
        bool const negative = value.starts_with('-');
        auto const digits = value.substr(negative ? 1 : 0);
        if (digits.empty() || !std::ranges::all_of(digits, url_detail::is_ascii_digit))
            return std::nullopt;
        if (negative)
            return 0;
        std::int64_t seconds = 0;
        for (char const c : digits) {
            // Tests before multiplying that seconds * 10 + digit stays within 64 bits. For
            // 9223372036854775808, before the last digit seconds is 922337203685477580, above (max
            // - 8) / 10 = 922337203685477579, so the longest lifetime is returned.
            if (seconds > (longest_lifetime - (c - '0')) / 10)
                return longest_lifetime;
            seconds = seconds * 10 + (c - '0');
        }
        return seconds;
    }

    std::int64_t saturating_add(std::int64_t a, std::int64_t b)
    {
        std::int64_t sum = 0;
        // On overflow the sum saturates in the direction of b's sign.
        if (__builtin_add_overflow(a, b, &sum))
            return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
        return sum;
    }

}

bool is_session_token(std::string_view value)
{
    return value.size() == session_token_length && std::ranges::all_of(value, is_hex_digit);
}

Replace::Replace(records::Session new_session)
    : session(std::move(new_session))
{
}

// The own token is wiped before it is overwritten; self-assignment is skipped so that the token
// being kept is not wiped.
Replace& Replace::operator=(Replace&& other) noexcept
{
    if (this != &other) {
        wipe(session.token);
        session = std::move(other.session);
    }
    return *this;
}

Replace::~Replace() { wipe(session.token); }

std::optional<std::int64_t> cookie_expiry(SetCookie const& cookie, std::int64_t now)
{
    std::optional<std::int64_t> max_age;
    std::optional<std::int64_t> expires;
    // Of repeated attributes the last usable one counts.
    for (auto const& attribute : cookie.attributes) {
        if (!attribute.value)
            continue;
        if (url_detail::equals_ignoring_ascii_case(attribute.name, "Max-Age")) {
            if (auto const seconds = max_age_seconds(*attribute.value))
                max_age = seconds;
        } else if (url_detail::equals_ignoring_ascii_case(attribute.name, "Expires")) {
            if (auto const instant = parse_http_date(*attribute.value))
                expires = instant;
        }
    }
    // Max-Age wins over Expires wherever it stands: with now = 1000 and Max-Age=60 the expiry is
    // 1060, and Max-Age=0 ends the session even beside a future Expires.
    if (max_age)
        return saturating_add(now, *max_age);
    return expires;
}

Result<SessionCookie> parse_session_cookie(std::string_view header_value, std::int64_t now, EndpointIndex index)
{
    auto const cookie = parse_set_cookie(header_value);
    if (!cookie)
        return Error(malformed_cookie);
    if (cookie->name != session_cookie_name)
        return SessionCookie(Foreign {});
    if (!has_security_attributes(*cookie, index))
        return Error(insecure_cookie);
    auto const expiry = cookie_expiry(*cookie, now);
    // An empty value clears the session even when no lifetime was given.
    if (cookie->value.empty())
        return SessionCookie(Clear {});
    if (!expiry)
        return Error(cookie_without_lifetime);
    // An expiry at or before now clears the session before the token is checked, so a past cookie
    // with a malformed value still clears rather than fails.
    if (*expiry <= now)
        return SessionCookie(Clear {});
    if (!is_session_token(cookie->value))
        return Error(malformed_cookie);
    return SessionCookie(Replace(records::Session { std::string(cookie->value), *expiry }));
}

Result<SessionChange> read_reply_cookies(
    native_transport::HttpHeaders const& headers, std::int64_t now, EndpointIndex index)
{
    SessionChange change = Keep {};
    for (auto const& header : headers) {
        // Headers with other names, and values that fail is_header_text, are skipped without
        // failing the reply.
        if (!url_detail::equals_ignoring_ascii_case(header.name, "Set-Cookie")
            || !native_transport::is_header_text(header.value))
            continue;
        auto cookie = parse_session_cookie(header.value, now, index);
        if (!cookie)
            return cookie.error();
        // A Foreign cookie leaves the change as it is; a later Clear replaces an earlier Replace,
        // whose token is then wiped.
        if (auto* replace = std::get_if<Replace>(&*cookie))
            change = std::move(*replace);
        else if (std::holds_alternative<Clear>(*cookie))
            change = Clear {};
    }
    return change;
}

Result<SessionChange> session_change_from_reply(std::string_view route_path, std::uint16_t status, SessionChange change)
{
    bool const success = status >= 200 && status <= 299;
    // On the sign-in route a failing status keeps the session whatever the cookies say, and a
    // success without a new session is an error.
    if (route_path == login_route) {
        if (!success)
            return SessionChange(Keep {});
        if (!std::holds_alternative<Replace>(change))
            return Error(no_new_session);
        return change;
    }
    // Other routes never install a session: a Replace becomes Keep, and a Clear counts only with
    // 2xx, 401 or 403, so a 500 with a clearing cookie keeps the session.
    if ((success || status == 401 || status == 403) && std::holds_alternative<Clear>(change))
        return change;
    return SessionChange(Keep {});
}

}
