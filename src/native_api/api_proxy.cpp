#include "native_api/api_proxy.h"

#include "native_api/account_key.h"
#include "native_api/api_body.h"
#include "native_api/api_reply.h"
#include "native_api/api_request_validation.h"
#include "native_api/api_routes.h"
#include "native_api/session_events.h"
#include "native_api/session_storage.h"
#include "native_transport/endpoint_selection.h"
#include "native_transport/endpoints.h"
#include "native_transport/native_request.h"
#include "tasks/task_lock.h"

#include <algorithm>

namespace kavrion::native_api {

using native_transport::HttpMethod;
using native_transport::HttpRequest;
using records::ApiResponse;
using records::JsonValue;

namespace {

    constexpr std::string_view body_too_large_text = "提交内容过大，请精简后重试";
    constexpr std::string_view no_client_text = "网络组件暂时无法初始化，请检查代理设置后重启客户端";
    constexpr std::string_view invalid_cookie_text = "登录状态无效，请重新登录";
    constexpr std::string_view stale_reply_text = "登录状态已变化，请重新加载当前内容";
    constexpr std::string_view unconfirmed_account_text = "登录状态未能确认，请重新登录";

    // POSTs that end the current session before they are sent.
    constexpr std::string_view session_ending_routes[] = { login_route, logout_route, password_reset_route };
    // Their replies stand even when the session changed while they were in flight.
    constexpr std::string_view public_routes[] = { "/api/tactics/community", "/api/lineups/catalog" };

    // What the preparation of the session leaves for sending.
    struct Prepared {
        std::optional<SecretText> cookie;
        std::uint64_t generation = 0;
    };

    SecretText cookie_text(records::Session const& session)
    {
        std::string text;
        text.reserve(session_cookie_name.size() + 1 + session.token.size()); // one allocation, never copied
        text += session_cookie_name;
        text += '=';
        text += session.token;
        return SecretText(std::move(text));
    }

    bool is_public_route(std::string_view route_path)
    {
        return std::ranges::find(public_routes, route_path) != std::end(public_routes)
            || match_route_pattern(route_path, lineup_route_prefix, SegmentKind::Numeric);
    }

    bool ends_session_before_sending(ValidatedRequest const& checked)
    {
        return checked.method == HttpMethod::Post
            && std::ranges::find(session_ending_routes, checked.route_path) != std::end(session_ending_routes);
    }

    // The POST body exactly as it will be sent, encoded and measured before anything changes: a
    // body that is too large never signs anybody out. None for GET.
    Result<std::optional<SecretText>> encoded_body(ValidatedRequest const& checked, records::ApiRequest const& request)
    {
        if (checked.method != HttpMethod::Post)
            return std::optional<SecretText>();
        // Encoded where it stands: a conditional between it and an empty object would copy the body,
        // password and all, into a temporary that nobody wipes.
        static JsonValue const no_body = JsonValue::object();
        bool const has_body = request.body && !request.body->is_null();
        auto encoded = encode_api_body(has_body ? *request.body : no_body);
        if (!encoded)
            return encoded.error();
        SecretText body(std::move(*encoded));
        wipe(*encoded);
        if (body.text().size() > checked.body_limit)
            return native_error_from_text(body_too_large_text);
        return std::optional<SecretText>(std::move(body));
    }

    // Under the record lock: the session ends before a sign-in, sign-out or password reset, and an
    // expired one is cleared. Then the event and the workspace reset, when anything changed.
    Result<Prepared> prepare_session(shell::App& app, ApiState& state, ValidatedRequest const& checked)
    {
        Prepared prepared;
        bool changed = false;
        Result<void> outcome;
        {
            auto const now = state.now();
            auto record = state.record.lock();
            if (!record)
                return native_error_from_text(session_unavailable_text);
            SessionRecord& session_record = **record;
            std::optional<SecretText> current_cookie;
            if (session_record.session)
                current_cookie = cookie_text(*session_record.session);
            if (ends_session_before_sending(checked)) {
                changed = true;
                outcome = invalidate_native_session_file(session_record);
                // Without a marker the old file would be restored at the next start.
                if (!outcome && checked.route_path == logout_route)
                    remove_session_file(session_record);
            } else if (session_record.session && !holds_live_session(session_record, now)) {
                changed = true;
                outcome = save_native_session(session_record, std::nullopt, false);
            }
            // The sign-out still presents the session it ends; everything else the one left now.
            if (checked.route_path == logout_route || !changed)
                prepared.cookie = std::move(current_cookie);
            prepared.generation = session_record.generation;
        }
        if (changed) {
            if (auto reset = announce_session_change(app, state, checked.route_path, outcome.ok()); !reset)
                return reset.error();
        }
        if (!outcome)
            return outcome.error();
        return prepared;
    }

    Result<HttpRequest> build_request(ValidatedRequest const& checked, Url url, std::optional<SecretText> const& cookie,
        std::optional<SecretText> body)
    {
        HttpRequest request(checked.method, std::move(url));
        request.headers.emplace_back("Accept", "application/json");
        if (cookie) {
            if (!native_transport::is_header_text(cookie->view()))
                return native_error_from_text(invalid_cookie_text);
            request.headers.emplace_back("Cookie", cookie->text());
        }
        if (body) {
            request.headers.emplace_back("Content-Type", "application/json");
            request.body = body->text();
        }
        request.reply_body_limit = reply_body_limit;
        return request;
    }

    // A 200 to GET /api/account that does not say "signed out" names the account of the session.
    bool confirms_account(ValidatedRequest const& checked, ReadReply const& reply)
    {
        if (checked.route_path != account_route || reply.status != 200)
            return false;
        if (!reply.data.is_object())
            return true;
        auto const user = reply.data.find("user");
        return user == reply.data.end() || !user->is_null();
    }

    // What applying a reply did to the session.
    struct SessionEffect {
        bool changed = false; // a session ended or began
        bool stored = true; // and the stored copy followed without error
    };

    // Under the record lock: what the reply does to the session, and the warning to report.
    Result<std::optional<std::string>> apply_to_record(SessionRecord& record, ValidatedRequest const& checked,
        ReadReply& reply, std::uint64_t generation, bool remember, std::int64_t now, SessionEffect& effect)
    {
        if (record.generation != generation) {
            if (!is_public_route(checked.route_path))
                return native_error_from_text(stale_reply_text);
            return record.pending_warning;
        }
        auto const store = [&](std::optional<records::Session> session, bool persistent) {
            effect.changed = true;
            auto stored = save_native_session(record, std::move(session), persistent);
            effect.stored = stored.ok();
            return stored;
        };
        auto const clear
            = [&]() -> Result<void> { return record.session ? store(std::nullopt, false) : Result<void>(); };
        if (reply_ends_session(checked.route_path, reply.status, reply.data, reply.sign_out_redirect)
            || std::holds_alternative<Clear>(reply.change)) {
            if (auto cleared = clear(); !cleared)
                return cleared.error();
        } else if (auto* replace = std::get_if<Replace>(&reply.change)) {
            if (auto saved = store(std::move(replace->session), remember); !saved)
                return saved.error();
        }
        if (confirms_account(checked, reply)) {
            auto key = account_key_from_reply(reply.data);
            if (!key || (record.account && record.account->account_key != *key)) {
                auto const cleared = clear();
                return cleared ? native_error_from_text(unconfirmed_account_text) : cleared.error();
            }
            if (auto confirmed = confirm_session_account(record, generation, std::move(*key), now); !confirmed)
                return confirmed.error();
        }
        return record.pending_warning;
    }

    Result<ApiResponse> apply_reply(shell::App& app, ApiState& state, ValidatedRequest const& checked, ReadReply reply,
        std::uint64_t generation, bool remember)
    {
        SessionEffect effect;
        Result<std::optional<std::string>> outcome = native_error_from_text(session_unavailable_text);
        {
            auto const now = state.now();
            if (auto record = state.record.lock())
                outcome = apply_to_record(**record, checked, reply, generation, remember, now, effect);
        }
        // The event tells whether the stored copy followed; a refused account is no storage failure.
        if (effect.changed) {
            if (auto reset = announce_session_change(app, state, checked.route_path, effect.stored); !reset)
                return reset.error();
        }
        if (!outcome)
            return outcome.error();
        bool const success = reply.status >= 200 && reply.status <= 299;
        return ApiResponse {
            .ok = success || reply.sign_out_redirect,
            .status = reply.sign_out_redirect ? std::uint16_t(200) : reply.status,
            .data = std::move(reply.data),
            .retry_after = reply.retry_after,
            .session_warning = std::move(*outcome),
        };
    }

}

Result<ApiResponse> proxy_api_request(shell::App& app, ApiState& state, records::ApiRequest const& request)
{
    auto const checked = validate_api_request(request);
    if (!checked)
        return checked.error();
    auto body = encoded_body(*checked, request);
    if (!body)
        return body.error();

    // Held to the end of the call: by the session routes from here, by the others from their reply.
    std::optional<tasks::TaskLock::Guard> change_lock;
    if (checked->session_route)
        change_lock.emplace(state.session_change_lock.lock());
    auto const prepared = prepare_session(app, state, *checked);
    if (!prepared)
        return prepared.error();

    if (!state.client)
        return native_error_from_text(no_client_text);
    auto const index = native_transport::select_api_endpoint(state.endpoints, *state.client);
    if (!index)
        return index.error();
    auto url = native_transport::retarget_api_url(checked->request_url, *index);
    if (!url)
        return url.error();
    auto const outgoing = build_request(*checked, std::move(*url), prepared->cookie, std::move(*body));
    if (!outgoing)
        return outgoing.error();
    auto const reply = native_transport::send_native_request(state.endpoints, *state.client, *outgoing, *index);
    if (!reply)
        return reply.error();

    auto reading = read_api_reply(state.endpoints, *index, *checked, outgoing->url, *reply, state.now());
    if (!reading)
        return reading.error();
    if (auto* answer = std::get_if<ApiResponse>(&*reading))
        return std::move(*answer);
    if (!change_lock)
        change_lock.emplace(state.session_change_lock.lock());
    return apply_reply(app, state, *checked, std::get<ReadReply>(std::move(*reading)), prepared->generation,
        request.remember_session.value_or(false));
}

}
