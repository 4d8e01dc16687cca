#pragma once

#include "common/result.h"
#include "native_api/api_request_validation.h"
#include "native_api/session_cookie.h"
#include "native_transport/endpoint_table.h"
#include "native_transport/http_message.h"
#include "records/api_records.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace kavrion::native_api {

inline constexpr std::uint64_t reply_body_limit = 12'582'912;
inline constexpr std::string_view invalid_data_text = "服务暂时未返回有效数据，请稍后重试";
inline constexpr std::string_view reception_failed_text = "接收内容失败，请稍后重试";

// Seconds of a Retry-After value: text of digits with at most one leading "+", within 64 bits.
// Anything else (a date, a sign "-", a fraction, spaces, an overflow) is none.
std::optional<std::uint64_t> retry_after_seconds(std::optional<std::string_view> value);

// The reply means the login session is over: an accepted sign-out redirect, a 401 outside the
// sign-in family, or GET /api/account answering 403, or 200 with a null user.
bool reply_ends_session(
    std::string_view route_path, std::uint16_t status, records::JsonValue const& data, bool sign_out_redirect);

// A reply that was read whole and may now be applied to the session.
struct ReadReply {
    std::uint16_t status = 0;
    records::JsonValue data;
    std::optional<std::uint64_t> retry_after;
    bool sign_out_redirect = false; // the sign-out's 303 to the root, accepted
    SessionChange change;
};

// Either the call's final answer already (a redirect that is not accepted, an unusable server
// error: fixed error objects that leave the session alone), or a reply to apply.
using ReplyReading = std::variant<records::ApiResponse, ReadReply>;

// Reads the reply of request (sent to index at request_url) in the order that decides which
// problem is reported: redirects, the session cookies, the size, the content type, the body, the
// JSON, the server errors, what the route may do to the session. Every failure that makes the
// endpoint suspect puts it into cool-down.
Result<ReplyReading> read_api_reply(native_transport::EndpointTable& endpoints, native_transport::EndpointIndex index,
    ValidatedRequest const& request, Url const& request_url, native_transport::HttpReply const& reply,
    std::int64_t now);

}
