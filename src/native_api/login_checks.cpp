/*
 * Decides whether the login session may be used, answering from the in-memory record when its
 * account is already confirmed and otherwise asking the service's account route with the session
 * cookie. verify_login_session first clears a session that has run out, then takes a snapshot of
 * token, generation and known account under the record lock and releases the lock for the network
 * call. Afterwards it locks again to record the account against the snapshot's generation, and
 * checks that the generation is still current. A 401 or 403 reply, or an answer without an
 * account, clears the session through clear_native_session. require_login_session only passes on
 * the failure.
 */
#include "native_api/login_checks.h"

#include "native_api/account_key.h"
#include "native_api/api_reply.h"
#include "native_api/api_routes.h"
#include "native_api/session_cookie.h"
#include "native_api/session_events.h"
#include "native_api/session_storage.h"
#include "native_transport/endpoint_selection.h"
#include "native_transport/json_content_type.h"
#include "native_transport/native_request.h"
#include "records/json_value.h"

namespace kavrion::native_api {

using native_transport::BodyOutcome;
using native_transport::HttpMethod;
using native_transport::HttpReply;

namespace {

    constexpr std::string_view expired_text = "登录状态已过期，请重新登录后打开工作区";
    constexpr std::string_view signed_out_text = "请先登录Kavrion账号，再进入桌面工作区";
    constexpr std::string_view no_client_text = "网络组件暂时不可用";
    constexpr std::string_view oversized_account_text = "登录状态响应无效";
    constexpr std::string_view stale_check_text = "登录状态已变化，请重新打开工作区";
    constexpr std::string_view unconfirmed_text = "暂时无法确认工作区登录状态，请稍后重试";

    // The session ends, and the check fails with the clearing's own text or with text.
    Error clear_and_fail(shell::App& app, ApiState& state, std::string_view text)
    {
        // The clearing's own error replaces text, so a failed clearing is reported rather than the
        // reason for it.
        auto const cleared = clear_native_session(app, state, expired_reason);
        return cleared ? native_error_from_text(text) : cleared.error();
    }

    // Copies taken under the record lock so that the request can run without holding it;
    // generation lets the later steps notice that the session changed meanwhile.
    struct Snapshot {
        SecretText token;
        std::uint64_t generation = 0;
        std::optional<std::string> account_key;
    };

    // Fails with a different text for a poisoned lock, for no session and for one that has run
    // out; account_key is set only when confirmed_account_key finds a confirmation for this
    // moment.
    Result<Snapshot> take_snapshot(ApiState& state)
    {
        auto const now = state.now();
        auto record = state.record.lock();
        if (!record)
            return native_error_from_text(session_unavailable_text);
        if (!(*record)->session)
            return native_error_from_text(signed_out_text);
        if (!holds_live_session(**record, now))
            return native_error_from_text(expired_text);
        return Snapshot { SecretText((*record)->session->token), (*record)->generation,
            confirmed_account_key(**record, now) };
    }

    Result<HttpReply> ask_account(ApiState& state, native_transport::EndpointIndex index, SecretText const& token)
    {
        native_transport::HttpRequest request(HttpMethod::Get, native_transport::endpoint_url(index, account_route));
        // Sends the token as a cookie of the form "kavrion_session=" followed by the 64
        // hexadecimal digits.
        request.headers.emplace_back("Cookie", std::string(session_cookie_name) + "=" + token.text());
        request.headers.emplace_back("Accept", "application/json");
        // Bodies over 131072 bytes arrive with the TooLarge outcome, which account_of_reply turns
        // into a failure.
        request.reply_body_limit = account_reply_limit;
        return native_transport::send_native_request(state.endpoints, *state.client, request, index);
    }

    // The account of a 200 answer, or the check's failure (the endpoint marked for what it sent).
    Result<std::string> account_of_reply(
        shell::App& app, ApiState& state, native_transport::EndpointIndex index, HttpReply const& reply)
    {
        // Every fault in the reply itself marks the endpoint as failed; an answer that parses but
        // names no account clears the session instead and leaves the endpoint unmarked.
        auto const unusable = [&](std::string_view text) {
            native_transport::mark_endpoint_failed(state.endpoints, index);
            return native_error_from_text(text);
        };
        // The content type is checked before the body outcome, so a reply that is not JSON reports
        // invalid data even when its body was also cut short.
        if (!native_transport::has_json_content_type(reply.headers))
            return unusable(invalid_data_text);
        if (reply.body.outcome == BodyOutcome::Failed)
            return unusable(reception_failed_text);
        if (reply.body.outcome == BodyOutcome::TooLarge)
            return unusable(oversized_account_text);
        auto const data = records::parse_json_value(reply.body.bytes.view());
        if (!data)
            return unusable(invalid_data_text);
        auto key = account_key_from_reply(*data);
        if (!key)
            return clear_and_fail(app, state, no_account_text);
        return key;
    }

}

// The record lock is released before the announcement because emit_native_session_changed locks
// the record itself to read whether a session is present.
Result<void> clear_native_session(shell::App& app, ApiState& state, std::string_view reason)
{
    Result<void> stored;
    {
        auto record = state.record.lock();
        if (!record)
            return native_error_from_text(session_unavailable_text);
        // Without a session this succeeds at once: no storage change, no event, no workspace
        // reset.
        if (!(*record)->session)
            return {};
        // An empty new session makes save_native_session write the marker and remove the session
        // file, so the persistent flag has no effect here.
        stored = save_native_session(**record, std::nullopt, false);
    }
    // Whether storage succeeded becomes the event's persistent flag; a failed reset takes
    // precedence over a failed save in the result.
    auto const reset = announce_session_change(app, state, reason, stored.ok());
    return reset ? stored : reset;
}

Result<VerifiedSession> verify_login_session(shell::App& app, ApiState& state)
{
    bool expired = false;
    {
        auto const now = state.now();
        auto record = state.record.lock();
        if (!record)
            return native_error_from_text(session_unavailable_text);
        // Only computed under the lock; the clearing happens after the lock is released, since
        // clear_and_fail locks the record again.
        expired = (*record)->session && !holds_live_session(**record, now);
    }
    if (expired)
        return clear_and_fail(app, state, expired_text);

    // The snapshot checks again: a session that runs out between the two locks fails here with the
    // expired text and is not cleared.
    auto snapshot = take_snapshot(state);
    if (!snapshot)
        return snapshot.error();
    // Confirmed account: no request at all.
    if (snapshot->account_key)
        return VerifiedSession { std::move(*snapshot->account_key), std::move(snapshot->token), snapshot->generation };
    if (!state.client)
        return native_error_from_text(no_client_text);
    auto const index = native_transport::select_api_endpoint(state.endpoints, *state.client);
    if (!index)
        return index.error();
    auto const reply = ask_account(state, *index, snapshot->token);
    if (!reply)
        return reply.error();
    // The service rejecting the token ends the session with the reason "expired".
    if (reply->status == 401 || reply->status == 403)
        return clear_and_fail(app, state, no_account_text);
    // Any other status, such as 500, leaves the session as it is and does not mark the endpoint.
    if (reply->status != 200)
        return native_error_from_text(unconfirmed_text);

    auto key = account_of_reply(app, state, *index, *reply);
    if (!key)
        return key.error();
    {
        auto record = state.record.lock();
        if (!record)
            return native_error_from_text(session_unavailable_text);
        // Given the snapshot's generation and the current time; its failure is the result.
        auto confirmed = confirm_session_account(**record, snapshot->generation, *key, state.now());
        if (!confirmed)
            return confirmed.error();
    }
    // Checked after the lock is released; a session changed since the snapshot makes the check
    // fail rather than return the older token.
    if (!session_still_current(state, snapshot->generation))
        return native_error_from_text(stale_check_text);
    return VerifiedSession { std::move(*key), std::move(snapshot->token), snapshot->generation };
}

Result<void> require_login_session(shell::App& app, ApiState& state)
{
    auto verified = verify_login_session(app, state);
    if (!verified)
        return verified.error();
    return {};
}

}
