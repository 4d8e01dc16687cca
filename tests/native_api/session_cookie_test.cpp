/*
 * Checks how Set-Cookie values become session changes. parse_session_cookie turns one header into
 * foreign (another cookie), clear, or replace with a token and an absolute expiry, or into a
 * failure. read_reply_cookies reads every Set-Cookie header of a reply, so the last session cookie
 * decides and any failure fails the whole reply. session_change_from_reply then decides, by route
 * and status, whether a change is kept. The outcome helper flattens each result into one string,
 * so every table compares a single column.
 */
#include "native_api/session_cookie.h"
#include "native_transport/official_hosts.h"

#include <gtest/gtest.h>
#include <limits>

namespace kavrion::native_api {
namespace {

    using native_transport::EndpointIndex;
    using native_transport::HttpHeaders;
    using testing::with_hosts;

    // A fixed clock for every case; a Max-Age result is this value plus the age.
    constexpr std::int64_t now = 1'700'000'000;
    // Expected expiry when now plus Max-Age would overflow, because the sum saturates at the int64
    // maximum. For example, 99999999999999999999 and 9223372036854775807 both give this value.
    constexpr std::int64_t forever = std::numeric_limits<std::int64_t>::max();
    // 64 hex digits, the only token length accepted.
    std::string const token(64, 'a');
    // The attributes a session cookie must carry, matched in any case: Secure, HttpOnly, Path=/
    // and SameSite=Strict.
    std::string const secure = "; Secure; HttpOnly; Path=/; SameSite=Strict";

    constexpr char const* malformed = "服务端登录状态格式无效";
    constexpr char const* insecure = "服务端登录状态的安全属性无效";
    constexpr char const* no_lifetime = "服务端登录状态缺少有效期";

    // What a cookie or a reply did, as one comparable text: "foreign", "keep", "clear",
    // "replace <token> <expires_at>", or the failure text.
    template<typename Variant>
    std::string outcome(Result<Variant> const& result)
    {
        // Errors map to their text, so refusal rows compare against the message constants
        // directly.
        if (!result)
            return result.error().text();
        return std::visit(
            []<typename T>(T const& value) -> std::string {
                if constexpr (std::is_same_v<T, Foreign>)
                    return "foreign";
                else if constexpr (std::is_same_v<T, Keep>)
                    return "keep";
                else if constexpr (std::is_same_v<T, Clear>)
                    return "clear";
                else
                    return "replace " + value.session.token + " " + std::to_string(value.session.expires_at);
            },
            *result);
    }

    // Builds the expected text in the same form as outcome's replace branch.
    std::string replace(std::string const& value, std::int64_t expires_at)
    {
        return "replace " + value + " " + std::to_string(expires_at);
    }

    struct Case {
        char const* name;
        std::string header;
        std::string outcome;
    };

    // index is the endpoint the reply came from, and it decides which Domain is acceptable.
    void check(Case const& c, EndpointIndex index = EndpointIndex::Primary)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome(parse_session_cookie(with_hosts(c.header), now, index)), c.outcome);
    }

    // Domain may be absent, empty, or the endpoint's own host with at most one leading dot.
    // Another official host is refused on the primary endpoint but accepted on the legacy one.
    // Attribute names ignore case and surrounding spaces, values given to Secure or HttpOnly are
    // ignored, unknown attributes pass, and when Path repeats the last one counts. Even a clearing
    // cookie must carry the attributes.
    TEST(SessionCookie, SecurityAttributesAreRequired)
    {
        std::string const lifetime = "; Max-Age=2592000";
        std::string const accepted = replace(token, now + 2592000);
        std::string const cookie = "kavrion_session=" + token;
        Case const cases[] = {
            { "all of them", cookie + secure + lifetime, accepted },
            { "samesite in lower case", cookie + "; secure; httponly; path=/; samesite=strict" + lifetime, accepted },
            { "values after flags ignored", cookie + "; Secure=no; HttpOnly=0; Path=/; SameSite=Strict" + lifetime,
                accepted },
            { "own host with a dot", cookie + secure + "; Domain=.{primary}" + lifetime, accepted },
            { "own host", cookie + secure + "; Domain={primary}" + lifetime, accepted },
            { "empty domain", cookie + secure + "; Domain=" + lifetime, accepted },
            { "partitioned and unknown ones", cookie + secure + "; Partitioned; Priority=High" + lifetime, accepted },
            { "spaces around",
                " kavrion_session = " + token + " ;Secure ;HttpOnly; Path = / ;SameSite=Strict" + lifetime, accepted },
            { "other official host", cookie + secure + "; Domain={legacy}" + lifetime, insecure },
            { "two dots", cookie + secure + "; Domain=..{primary}" + lifetime, insecure },
            { "lax", cookie + "; Secure; HttpOnly; Path=/; SameSite=Lax" + lifetime, insecure },
            { "none", cookie + "; Secure; HttpOnly; Path=/; SameSite=None" + lifetime, insecure },
            { "no samesite", cookie + "; Secure; HttpOnly; Path=/" + lifetime, insecure },
            { "samesite without value", cookie + "; Secure; HttpOnly; Path=/; SameSite" + lifetime, insecure },
            { "no httponly", cookie + "; Secure; Path=/; SameSite=Strict" + lifetime, insecure },
            { "no secure", cookie + "; HttpOnly; Path=/; SameSite=Strict" + lifetime, insecure },
            { "narrower path", cookie + "; Secure; HttpOnly; Path=/api; SameSite=Strict" + lifetime, insecure },
            { "no path", cookie + "; Secure; HttpOnly; SameSite=Strict" + lifetime, insecure },
            { "the last path counts", cookie + secure + "; Path=/api" + lifetime, insecure },
            { "clearing needs them too", "kavrion_session=; Max-Age=0", insecure },
        };
        for (auto const& c : cases)
            check(c);
        check({ "legacy host on the legacy endpoint", cookie + secure + "; Domain={legacy}" + lifetime, accepted },
            EndpointIndex::Legacy);
    }

    // Only the exact name is the session cookie; any other name is foreign. The value must be
    // exactly 64 hex digits, unquoted, and is kept in the case sent. A header without '=' or with
    // an empty name is malformed, whichever cookie it is.
    TEST(SessionCookie, NameAndValue)
    {
        std::string const lifetime = secure + "; Max-Age=60";
        Case const cases[] = {
            { "upper-case hex kept as sent", "kavrion_session=" + std::string(64, 'F') + lifetime,
                replace(std::string(64, 'F'), now + 60) },
            { "63 digits", "kavrion_session=" + std::string(63, 'a') + lifetime, malformed },
            { "65 digits", "kavrion_session=" + std::string(65, 'a') + lifetime, malformed },
            { "a g", "kavrion_session=" + std::string(63, 'a') + "g" + lifetime, malformed },
            { "quoted", "kavrion_session=\"" + token + "\"" + lifetime, malformed },
            { "other letter case", "Kavrion_session=" + token + lifetime, "foreign" },
            { "other cookie", "theme=dark", "foreign" },
            { "other cookie without attributes", "theme=", "foreign" },
            { "no equals sign", "kavrion_session" + lifetime, malformed },
            { "no equals sign in another cookie", "theme; Path=/", malformed },
            { "empty name", "=abc; Path=/", malformed },
        };
        for (auto const& c : cases)
            check(c);
    }

    // Max-Age is digits with an optional leading minus. Zero or below clears, unusable ones are
    // skipped, the last usable one counts, and a usable one beats an earlier past Expires. Expires
    // must parse as an HTTP date strictly after now. With now at Tue, 14 Nov 2023 22:13:20 GMT,
    // that instant clears, while one second later gives now + 1. An empty value clears at any
    // lifetime, and a lifetime of zero or below clears even a malformed token.
    TEST(SessionCookie, LifetimeFromMaxAgeOrExpires)
    {
        std::string const cookie = "kavrion_session=" + token + secure;
        Case const cases[] = {
            { "max-age", cookie + "; Max-Age=2592000", replace(token, now + 2592000) },
            { "max-age 0 clears", cookie + "; Max-Age=0", "clear" },
            { "negative max-age clears", cookie + "; Max-Age=-5", "clear" },
            { "huge max-age saturates", cookie + "; Max-Age=99999999999999999999", replace(token, forever) },
            { "largest max-age saturates", cookie + "; max-age=9223372036854775807", replace(token, forever) },
            { "empty max-age is none", cookie + "; Max-Age=", no_lifetime },
            { "max-age without value is none", cookie + "; Max-Age", no_lifetime },
            { "lone minus is none", cookie + "; Max-Age=-", no_lifetime },
            { "plus sign is none", cookie + "; Max-Age=+60", no_lifetime },
            { "letters are none", cookie + "; Max-Age=1d", no_lifetime },
            { "a later unusable max-age leaves the earlier",
                cookie + "; Max-Age=10; Max-Age=", replace(token, now + 10) },
            { "the last usable max-age", cookie + "; Max-Age=10; Max-Age=20", replace(token, now + 20) },
            { "expires", cookie + "; Expires=Thu, 01 Jan 2032 00:00:00 GMT", replace(token, 1956528000) },
            { "expires in an old form", cookie + "; expires=Thursday, 01-Jan-32 00:00:00 GMT",
                replace(token, 1956528000) },
            { "expires in the past clears", cookie + "; Expires=Sun, 06 Nov 1994 08:49:37 GMT", "clear" },
            { "expires now clears", cookie + "; Expires=Tue, 14 Nov 2023 22:13:20 GMT", "clear" },
            { "expires a second later", cookie + "; Expires=Tue, 14 Nov 2023 22:13:21 GMT", replace(token, now + 1) },
            { "max-age wins over a past expires", cookie + "; Expires=Sun, 06 Nov 1994 08:49:37 GMT; Max-Age=60",
                replace(token, now + 60) },
            { "unreadable expires is none", cookie + "; Expires=tomorrow", no_lifetime },
            { "no lifetime", cookie, no_lifetime },
            { "empty value clears", "kavrion_session=" + secure + "; Max-Age=0", "clear" },
            { "empty value clears at any lifetime", "kavrion_session=" + secure + "; Max-Age=60", "clear" },
            { "empty value clears without lifetime", "kavrion_session=" + secure, "clear" },
            { "malformed token that clears anyway", "kavrion_session=xyz" + secure + "; Max-Age=-1", "clear" },
        };
        for (auto const& c : cases)
            check(c);
    }

    // Headers are read in order and their names are matched without case. Other cookies are
    // ignored, and a reply with no session cookie means keep. A header holding a byte beyond ASCII
    // or a control character is skipped whole, but a malformed or insecure one fails the reply.
    TEST(SessionCookie, ReplyCookiesTheLastSessionCookieDecides)
    {
        std::string const replacing = "kavrion_session=" + token + secure + "; Max-Age=60";
        std::string const clearing = "kavrion_session=" + secure + "; Max-Age=0";
        struct ReplyCase {
            char const* name;
            HttpHeaders headers;
            std::string outcome;
        };
        ReplyCase const cases[] = {
            { "no cookies", { { "Content-Type", "application/json" } }, "keep" },
            { "only other cookies", { { "Set-Cookie", "theme=dark" } }, "keep" },
            { "new session", { { "Set-Cookie", replacing }, { "Set-Cookie", "theme=dark" } },
                replace(token, now + 60) },
            { "new then cleared", { { "Set-Cookie", replacing }, { "set-cookie", clearing } }, "clear" },
            { "cleared then new", { { "Set-Cookie", clearing }, { "Set-Cookie", replacing } },
                replace(token, now + 60) },
            { "a value beyond ASCII is skipped", { { "Set-Cookie", "broken\xC3\xA9" }, { "Set-Cookie", replacing } },
                replace(token, now + 60) },
            { "a control character is skipped", { { "Set-Cookie", clearing + "\x01" } }, "keep" },
            { "one malformed value fails it all", { { "Set-Cookie", replacing }, { "Set-Cookie", "broken" } },
                malformed },
            { "an insecure session cookie fails it all",
                { { "Set-Cookie", "kavrion_session=" + token + "; Max-Age=9" } }, insecure },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(outcome(read_reply_cookies(c.headers, now, EndpointIndex::Primary)), c.outcome);
        }
    }

    // On /api/auth/login a 200 or 204 takes the replacement, and there a keep or clear becomes an
    // error. A 401 sign-in, register and verify keep the session whatever was sent. On favourites
    // a clearing cookie is honoured with 200, 401 and 403 but kept with 404 and 500.
    TEST(SessionCookie, OnlyASuccessfulSignInEstablishesASession)
    {
        enum class Kind { Keep, Clear, Replace };
        struct ReplyCase {
            char const* route;
            std::uint16_t status;
            Kind change;
            std::string outcome;
        };
        std::string const replaced = replace(token, now + 60);
        ReplyCase const cases[] = {
            { "/api/auth/login", 200, Kind::Replace, replaced },
            { "/api/auth/login", 204, Kind::Replace, replaced },
            { "/api/auth/login", 200, Kind::Keep, "服务端没有建立新的登录状态，请重新登录" },
            { "/api/auth/login", 200, Kind::Clear, "服务端没有建立新的登录状态，请重新登录" },
            { "/api/auth/login", 401, Kind::Replace, "keep" },
            { "/api/auth/login", 401, Kind::Clear, "keep" },
            { "/api/auth/register", 200, Kind::Replace, "keep" },
            { "/api/auth/verify", 200, Kind::Replace, "keep" },
            { "/api/favorites", 403, Kind::Clear, "clear" },
            { "/api/favorites", 401, Kind::Clear, "clear" },
            { "/api/favorites", 200, Kind::Clear, "clear" },
            { "/api/favorites", 404, Kind::Clear, "keep" },
            { "/api/favorites", 500, Kind::Clear, "keep" },
            { "/api/favorites", 200, Kind::Keep, "keep" },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(c.route) + " " + std::to_string(c.status));
            // Starts as Keep and is swapped for the row's kind before being moved into the call.
            SessionChange change = Keep {};
            if (c.change == Kind::Clear)
                change = Clear {};
            else if (c.change == Kind::Replace)
                change = Replace(records::Session { token, now + 60 });
            EXPECT_EQ(outcome(session_change_from_reply(c.route, c.status, std::move(change))), c.outcome);
        }
    }

}
}
