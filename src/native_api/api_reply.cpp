/*
 * Turns one raw HTTP reply into either a final answer for the page or a ReadReply to apply to the
 * session, and provides the Retry-After and session-ending rules used on that path. read_api_reply
 * checks the reply in a fixed order. Each failure that blames the endpoint goes through
 * mark_endpoint_failed before its error text is returned. Fixed answers carry an error object
 * built here, so in those cases the server's body never reaches the page.
 */
#include "native_api/api_reply.h"

#include "common/url_encoding.h"
#include "native_api/api_routes.h"
#include "native_api/api_state.h"
#include "native_transport/endpoints.h"
#include "native_transport/json_content_type.h"

#include <algorithm>
#include <limits>

namespace kavrion::native_api {

using native_transport::BodyOutcome;
using native_transport::HttpReply;
using records::ApiResponse;
using records::JsonValue;

namespace {

    // Texts for the fixed answers and refusals, returned to the page as they stand.
    constexpr std::string_view oversized_reply_text = "返回内容过大，请缩小查询范围";
    constexpr std::string_view moved_api_text = "接口地址发生变化，请稍后重试或更新客户端";
    constexpr std::string_view service_unavailable_text = "服务暂时不可用，请稍后重试";
    constexpr std::uint16_t see_other = 303;

    bool is_redirect(std::uint16_t status) { return status >= 300 && status <= 399; }
    bool is_server_error(std::uint16_t status) { return status >= 500; }

    // True only for an object whose "user" member is present and JSON null; a missing member or a
    // non-object body is false, so it does not end the session.
    bool has_null_user(JsonValue const& data)
    {
        if (!data.is_object())
            return false;
        auto const user = data.find("user");
        return user != data.end() && user->is_null();
    }

    // A server error keeps its own body only when that body is an object with a string "error";
    // any other body is replaced with the fixed text.
    bool has_error_text(JsonValue const& data)
    {
        if (!data.is_object())
            return false;
        auto const error = data.find("error");
        return error != data.end() && error->is_string();
    }

    JsonValue error_object(std::string_view text) { return JsonValue::object({ { "error", std::string(text) } }); }

    // An answer with a fixed error object: it never reaches the session.
    ApiResponse fixed_answer(std::uint16_t status, std::string_view text, std::optional<std::uint64_t> retry_after)
    {
        return ApiResponse { .ok = false, .status = status, .data = error_object(text), .retry_after = retry_after };
    }

    // Only a 303 from the logout route counts, and only when its Location, resolved against the
    // URL the request went to, passes is_root_redirect for that endpoint; any other redirect
    // becomes the moved-API answer.
    bool accepts_sign_out_redirect(native_transport::EndpointIndex index, ValidatedRequest const& request,
        Url const& request_url, HttpReply const& reply)
    {
        if (request.route_path != logout_route || reply.status != see_other)
            return false;
        auto const location = native_transport::resolve_location(
            native_transport::first_header(reply.headers, "Location"), request_url);
        return native_transport::is_root_redirect(location, index);
    }

}

std::optional<std::uint64_t> retry_after_seconds(std::optional<std::string_view> value)
{
    if (!value || !native_transport::is_header_text(*value))
        return std::nullopt;
    auto digits = *value;
    if (digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty() || !std::ranges::all_of(digits, url_detail::is_ascii_digit))
        return std::nullopt;
    // Example: "+120" loses its sign, and its digits give 0, 1, 12, 120. The check before each
    // step keeps seconds * 10 + digit within 2^64-1, so "18446744073709551616" gives none instead
    // of wrapping.
    std::uint64_t seconds = 0;
    for (char const c : digits) {
        auto const digit = static_cast<std::uint64_t>(c - '0');
        if (seconds > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            return std::nullopt;
        seconds = seconds * 10 + digit;
    }
    return seconds;
}

bool reply_ends_session(
    std::string_view route_path, std::uint16_t status, JsonValue const& data, bool sign_out_redirect)
{
    if (sign_out_redirect)
        return true;
    // Example: a 401 from /api/training ends the session, while a 401 from /api/auth/login is a
    // failed sign-in and leaves the session alone.
    if (status == 401 && !route_path.starts_with(sign_in_family_prefix))
        return true;
    return route_path == account_route && (status == 403 || (status == 200 && has_null_user(data)));
}

Result<ReplyReading> read_api_reply(native_transport::EndpointTable& endpoints, native_transport::EndpointIndex index,
    ValidatedRequest const& request, Url const& request_url, HttpReply const& reply, std::int64_t now)
{
    // For failures that blame the endpoint: the endpoint is put into cool-down, then the call
    // fails with the text.
    auto const suspect = [&](std::string_view text) {
        native_transport::mark_endpoint_failed(endpoints, index);
        return native_error_from_text(text);
    };
    auto const status = reply.status;
    auto const retry_after = retry_after_seconds(native_transport::first_header(reply.headers, "Retry-After"));
    bool const sign_out_redirect = accepts_sign_out_redirect(index, request, request_url, reply);
    // A redirect that is not accepted is answered before any cookie or body is read, and the
    // endpoint is not marked.
    if (is_redirect(status) && !sign_out_redirect)
        return ReplyReading(fixed_answer(status, moved_api_text, retry_after));

    // Cookies are read before the size and body checks, so a bad cookie is the problem reported
    // even when the body is also unusable.
    auto cookies = read_reply_cookies(reply.headers, now, index);
    if (!cookies)
        return suspect(cookies.error().text());
    // An announced length over the limit fails here without looking at the body; a missing length
    // counts as 0 for this check.
    if (reply.content_length.value_or(0) > reply_body_limit)
        return suspect(oversized_reply_text);
    // An unusable body: refused below 500, a fixed answer from 500 on.
    auto const unusable = [&]() -> Result<ReplyReading> {
        native_transport::mark_endpoint_failed(endpoints, index);
        if (!is_server_error(status))
            return native_error_from_text(invalid_data_text);
        return ReplyReading(fixed_answer(status, service_unavailable_text, retry_after));
    };
    // The accepted sign-out redirect skips the content-type check, since its body is never used.
    if (!sign_out_redirect && !native_transport::has_json_content_type(reply.headers))
        return unusable();
    if (reply.body.outcome == BodyOutcome::Failed)
        return suspect(reception_failed_text);
    if (reply.body.outcome == BodyOutcome::TooLarge)
        return suspect(oversized_reply_text);

    // The accepted sign-out redirect gets this fixed success object in place of its body.
    JsonValue data = JsonValue::object({ { "success", true } });
    if (!sign_out_redirect) {
        auto parsed = records::parse_json_value(reply.body.bytes.view());
        if (!parsed)
            return unusable();
        data = std::move(parsed).value();
    }
    // Server errors stay answers, with their own error string or the fixed text, and still go on
    // to the session change below.
    if (is_server_error(status) && !has_error_text(data))
        data = error_object(service_unavailable_text);

    // The cookies are moved into the change here; a refused change also puts the endpoint into
    // cool-down.
    auto change = session_change_from_reply(request.route_path, status, std::move(*cookies));
    if (!change)
        return suspect(change.error().text());
    return ReplyReading(ReadReply { status, std::move(data), retry_after, sign_out_redirect, std::move(*change) });
}

}
