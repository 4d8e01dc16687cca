#pragma once

#include "common/result.h"
#include "native_api/set_cookie.h"
#include "native_transport/endpoints.h"
#include "native_transport/http_message.h"
#include "records/stored_records.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace kavrion::native_api {

inline constexpr std::string_view session_cookie_name = "kavrion_session";
inline constexpr std::size_t session_token_length = 64;

// What a session token must be: exactly 64 digits and letters a to f, in either case.
bool is_session_token(std::string_view value);

// Leave the login session as it is.
struct Keep {
    bool operator==(Keep const&) const = default;
};

// End the login session.
struct Clear {
    bool operator==(Clear const&) const = default;
};

// A new login session. Its token is a secret: wiped when the Replace goes.
struct Replace {
    records::Session session;

    explicit Replace(records::Session new_session);
    Replace(Replace&&) noexcept = default;
    Replace& operator=(Replace&& other) noexcept;
    Replace(Replace const&) = delete;
    Replace& operator=(Replace const&) = delete;
    ~Replace();
};

// A cookie other than the session cookie.
struct Foreign {
    bool operator==(Foreign const&) const = default;
};

using SessionChange = std::variant<Keep, Clear, Replace>;
using SessionCookie = std::variant<Foreign, Clear, Replace>;

// What one Set-Cookie value does to the login session, judged against the host of the endpoint
// that answered: the session cookie counts only with Secure, HttpOnly, Path=/, SameSite=Strict, a
// Domain (if any) of that host, a lifetime and a token of 64 hexadecimal digits.
Result<SessionCookie> parse_session_cookie(
    std::string_view header_value, std::int64_t now, native_transport::EndpointIndex index);

// Unix seconds: now plus a usable Max-Age (saturating; a negative one counts as 0), else a usable
// Expires, else none.
std::optional<std::int64_t> cookie_expiry(SetCookie const& cookie, std::int64_t now);

// The Set-Cookie headers of one reply in order: values that are not text are skipped, the last
// session cookie decides, and Keep when there is none. The first failing value fails it all.
Result<SessionChange> read_reply_cookies(
    native_transport::HttpHeaders const& headers, std::int64_t now, native_transport::EndpointIndex index);

// Only a successful sign-in establishes a session (and must); a success, 401 or 403 may end one;
// every other reply leaves it.
Result<SessionChange> session_change_from_reply(
    std::string_view route_path, std::uint16_t status, SessionChange change);

}
