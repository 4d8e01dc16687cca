/*
 * Tests the api_request path through the session fixture. Each test scripts replies on a fake
 * service by method and path, sends a request through `send`, and then checks the answer, the
 * logged outgoing request, the held token, the generation counter, session events, workspace
 * resets, the stored record and whether the endpoint went into cool-down. Several loops prefer the
 * Primary endpoint before each case, so the cool-down check reads only that case's effect.
 */
#include "native_api/login_checks.h"
#include "native_api/session_storage.h"
#include "native_transport/endpoint_table.h"
#include "native_transport/official_hosts.h"
#include "native_transport/poisoned_lock.h"
#include "records/api_records.h"
#include "records/record_io.h"
#include "session_fixture.h"

#include <future>

namespace kavrion::native_api {
namespace {

    using testing::api_request;
    using testing::json_reply;
    using testing::new_token;
    using testing::old_token;
    using testing::ScriptedReply;
    using testing::session_changed;
    using testing::session_cookie;
    using testing::test_epoch;

    // The password comes before the email here. The logged body shows the members re-sorted before
    // sending.
    std::string const sign_in_body = R"({"password":"secret","email":"a@b.example"})";

    struct ApiRequestRoad : testing::SessionTest {
        // Cool-down shows up as `preferred_endpoint` having no endpoint to offer.
        bool endpoint_in_cool_down() { return !native_transport::preferred_endpoint(state->endpoints).has_value(); }
        std::string answer_text(Result<records::ApiResponse> const& answer)
        {
            // Gives the answer's JSON when there is one and the error text otherwise, so one
            // string comparison covers both outcomes.
            return answer ? records::api_response_to_json(*answer) : answer.error().text();
        }
    };

    TEST_F(ApiRequestRoad, ASignInEndsTheOldSessionAndKeepsTheNewOneWhereAsked)
    {
        struct Case {
            char const* name;
            std::optional<bool> remember;
            bool stored;
        };
        Case const cases[] = {
            { "remembered", true, true },
            { "not remembered", false, false },
            { "option left out", std::nullopt, false },
        };
        // Each sign-in resets the workspace twice, once before the request and once after the
        // reply, giving 0, 1 for each of the three cases.
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Clearing the service log keeps the single-request check true for every case.
            service.reset();
            // The session expires 600 after test_epoch, so it is still live. Tests that use
            // test_epoch itself get an expired session.
            hold_session(old_token, test_epoch + 600);
            auto const events_before = session_events().size();
            auto const generation_before = generation();
            ScriptedReply reply = json_reply(200, R"({"user":{"id":42}})");
            reply.headers.emplace_back("Set-Cookie", session_cookie(new_token));
            service.route("POST", "/api/auth/login", reply);

            auto const answer = send(api_request("POST", "/api/auth/login", sign_in_body, c.remember));
            EXPECT_EQ(answer_text(answer), R"({"ok":true,"status":200,"data":{"user":{"id":42}}})");
            auto const log = service.requests();
            ASSERT_EQ(log.size(), 1u);
            // The old session is ended before the sign-in leaves, so no Cookie is presented.
            EXPECT_EQ(log[0].header("Cookie"), std::nullopt);
            EXPECT_EQ(log[0].header("Content-Type"), "application/json");
            EXPECT_EQ(log[0].body, R"({"email":"a@b.example","password":"secret"})");
            EXPECT_EQ(held_token(), new_token);
            // The generation rises by 2, once for ending the old session and once for taking the
            // new one, matching the two events below.
            EXPECT_EQ(generation(), generation_before + 2);
            auto const events = session_events();
            EXPECT_EQ(std::vector(events.begin() + events_before, events.end()),
                (std::vector {
                    session_changed(false, true, "/api/auth/login"), session_changed(true, true, "/api/auth/login") }));

            // Reads storage as a restart would. Only a remembered sign-in comes back, and the
            // .invalid file exists exactly when nothing was stored.
            auto const restarted = restore_session_record(storage(), test_epoch);
            EXPECT_EQ(restarted.session ? std::optional(restarted.session->token) : std::nullopt,
                c.stored ? std::optional(new_token) : std::nullopt);
            EXPECT_EQ(std::filesystem::exists(home / "local/native-session-v1.invalid"), !c.stored);
        }
        // Before the request and after its reply, per sign-in.
        EXPECT_EQ(workspace_resets(), (std::vector<std::size_t> { 0, 1, 0, 1, 0, 1 }));
    }

    TEST_F(ApiRequestRoad, ASignInThatEstablishesNoSessionFailsAfterEndingTheOldOne)
    {
        hold_session(old_token, test_epoch + 600);
        // None of these establishes a live session: no cookie, an empty token with Max-Age=0, and
        // a token with Max-Age=-1.
        for (auto const& cookie :
            { std::string(), session_cookie("", "Max-Age=0"), session_cookie(new_token, "Max-Age=-1") }) {
            SCOPED_TRACE(cookie);
            native_transport::prefer_endpoint(state->endpoints, native_transport::EndpointIndex::Primary);
            ScriptedReply reply = json_reply(200, "{}");
            if (!cookie.empty())
                reply.headers.emplace_back("Set-Cookie", cookie);
            service.route("POST", "/api/auth/login", reply);
            EXPECT_EQ(answer_text(send(api_request("POST", "/api/auth/login", sign_in_body, true))),
                "服务端没有建立新的登录状态，请重新登录");
            // The failure also puts the endpoint into cool-down, and the old token stays ended.
            EXPECT_TRUE(endpoint_in_cool_down());
            EXPECT_EQ(held_token(), std::nullopt);
        }
    }

    // The session expires exactly at test_epoch, yet sign-out still presents it. A 303 to
    // /?signed-out=1 with a non-JSON body is turned into a 200 answer with success true.
    TEST_F(ApiRequestRoad, ASignOutPresentsTheSessionItEndsEvenWhenItHasRunOut)
    {
        hold_session(old_token, test_epoch);
        service.route("POST", "/api/auth/logout",
            { .status = 303, .headers = { { "Location", "/?signed-out=1" } }, .body = "not JSON" });

        auto const answer = send(api_request("POST", "/api/auth/logout"));
        EXPECT_EQ(answer_text(answer), R"({"ok":true,"status":200,"data":{"success":true}})");
        auto const log = service.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].header("Cookie"), "kavrion_session=" + old_token);
        EXPECT_EQ(log[0].body, "{}");
        EXPECT_EQ(session_events(), std::vector { session_changed(false, true, "/api/auth/logout") });
        // Sign-out resets the workspace once, before the request, and never again after the reply.
        EXPECT_EQ(workspace_resets(), std::vector<std::size_t> { 0 }) << "reset before the request left";
        EXPECT_FALSE(restore_session_record(storage(), test_epoch).session);
    }

    // Any other redirect gives the fixed "moved" error with the real status. That covers a 302
    // even to the root, a 303 to another path or host, and a 303 whose Location carries a
    // fragment.
    TEST_F(ApiRequestRoad, OnlyTheSignOutsSeeOtherToTheRootIsAnAcceptedRedirect)
    {
        std::string const moved = R"({"error":"接口地址发生变化，请稍后重试或更新客户端"})";
        struct Case {
            char const* name;
            int status;
            std::string location;
        };
        Case const cases[] = {
            { "302 to the root", 302, "/" },
            { "303 elsewhere", 303, "/home" },
            { "303 to the other host", 303, testing::with_hosts("https://{legacy}/") },
            { "303 with a fragment", 303, "/#top" },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            native_transport::prefer_endpoint(state->endpoints, native_transport::EndpointIndex::Primary);
            service.route(
                "POST", "/api/auth/logout", { .status = c.status, .headers = { { "Location", c.location } } });
            EXPECT_EQ(answer_text(send(api_request("POST", "/api/auth/logout", "{}"))),
                R"({"ok":false,"status":)" + std::to_string(c.status) + R"(,"data":)" + moved + "}");
        }
    }

    TEST_F(ApiRequestRoad, TheReplyIsReadInOrderUnderItsLimits)
    {
        std::string const unavailable = R"({"error":"服务暂时不可用，请稍后重试"})";
        std::string const moved = R"({"error":"接口地址发生变化，请稍后重试或更新客户端"})";
        auto const text_reply = [](int status, char const* type) {
            return ScriptedReply { .status = status, .headers = { { "Content-Type", type } }, .body = "<p>" };
        };
        auto const with_header = [](ScriptedReply reply, std::string name, std::string value) {
            reply.headers.emplace_back(std::move(name), std::move(value));
            return reply;
        };
        // Builds a JSON string text of exactly `size` bytes: two quotes plus size - 2 letters.
        auto const json_string_of = [](std::size_t size) { return "\"" + std::string(size - 2, 'a') + "\""; };
        auto const too_many = json_reply(429, R"({"error":"slow"})");
        auto const too_many_answer = [](char const* retry_after) {
            return std::string(R"({"ok":false,"status":429,"data":{"error":"slow"})") + retry_after + "}";
        };
        struct Case {
            char const* name;
            ScriptedReply reply;
            std::string answer; // the reply's JSON, or the rejection text
            bool cool_down;
        };
        // Redirects and server errors keep their status with a replaced error unless a 5xx carries
        // a string error. Pages, missing types and bad JSON are refused outright. A JSON 404 is
        // passed through without cool-down. Retry-After is reported only for plain digits, with an
        // optional '+', up to 2^64 - 1.
        Case const cases[] = {
            { "moved permanently", with_header({ .status = 301 }, "Set-Cookie", "not a cookie"),
                R"({"ok":false,"status":301,"data":)" + moved + "}", true },
            { "found, retry in 120 s", with_header({ .status = 302 }, "Retry-After", "120"),
                R"({"ok":false,"status":302,"data":)" + moved + R"(,"retryAfter":120})", true },
            { "502 page", text_reply(502, "text/html"), R"({"ok":false,"status":502,"data":)" + unavailable + "}",
                true },
            { "500 with an error text", json_reply(500, R"({"error":"维护中"})"),
                R"({"ok":false,"status":500,"data":{"error":"维护中"}})", true },
            { "500 with an error that is no text", json_reply(500, R"({"error":1})"),
                R"({"ok":false,"status":500,"data":)" + unavailable + "}", true },
            { "503 array", json_reply(503, "[]"), R"({"ok":false,"status":503,"data":)" + unavailable + "}", true },
            { "503 not JSON", json_reply(503, "{"), R"({"ok":false,"status":503,"data":)" + unavailable + "}", true },
            { "404 page", text_reply(404, "text/html"), "服务暂时未返回有效数据，请稍后重试", true },
            { "204 without a type", { .status = 204 }, "服务暂时未返回有效数据，请稍后重试", true },
            { "200 not JSON", json_reply(200, "{"), "服务暂时未返回有效数据，请稍后重试", true },
            { "404 JSON", json_reply(404, R"({"error":"x"})"), R"({"ok":false,"status":404,"data":{"error":"x"}})",
                false },
            { "12 MiB", json_reply(200, json_string_of(12'582'912)), "", false },
            { "12 MiB and a byte", json_reply(200, json_string_of(12'582'913)), "返回内容过大，请缩小查询范围", true },
            { "12 MiB and a byte declared",
                { .headers = { { "Content-Type", "application/json" } }, .body = "{}", .content_length = 12'582'913 },
                "返回内容过大，请缩小查询范围", true },
            { "broken body",
                { .headers = { { "Content-Type", "application/json" } }, .body = "[1,2]", .close_after = 2 },
                "接收内容失败，请稍后重试", true },
            { "insecure session cookie", with_header(json_reply(200, "{}"), "Set-Cookie", "kavrion_session=; Path=/"),
                "服务端登录状态的安全属性无效", true },
            { "Retry-After +7", with_header(too_many, "Retry-After", "+7"), too_many_answer(R"(,"retryAfter":7)"),
                false },
            { "Retry-After -7", with_header(too_many, "Retry-After", "-7"), too_many_answer(""), false },
            { "Retry-After 7.5", with_header(too_many, "Retry-After", "7.5"), too_many_answer(""), false },
            { "Retry-After date", with_header(too_many, "Retry-After", "Wed, 21 Oct 2015 07:28:00 GMT"),
                too_many_answer(""), false },
            { "Retry-After 2^64", with_header(too_many, "Retry-After", "18446744073709551616"), too_many_answer(""),
                false },
            { "Retry-After 2^64-1", with_header(too_many, "Retry-After", "18446744073709551615"),
                too_many_answer(R"(,"retryAfter":18446744073709551615)"), false },
        };
        // The preference is reset each time because most cases leave the endpoint in cool-down.
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            native_transport::prefer_endpoint(state->endpoints, native_transport::EndpointIndex::Primary);
            service.route("GET", "/api/training", c.reply);
            auto const answer = send(api_request("GET", "/api/training"));
            // An empty expected answer marks the 12 MiB case. 12,582,912 body bytes minus the two
            // quotes leave 12,582,910 characters.
            if (c.answer.empty()) {
                ASSERT_TRUE(answer) << answer.error().text();
                EXPECT_TRUE(answer->ok);
                EXPECT_EQ(answer->data.get_ref<std::string const&>().size(), 12'582'910u);
            } else {
                EXPECT_EQ(answer_text(answer), c.answer);
            }
            EXPECT_EQ(endpoint_in_cool_down(), c.cool_down);
        }
        // No session was held, so none of these replies produced a session event.
        EXPECT_TRUE(session_events().empty());
    }

    TEST_F(ApiRequestRoad, AnExpiredSessionIsClearedBeforeTheRequestLeaves)
    {
        // A session that expires at test_epoch counts as expired, so it is cleared and the request
        // leaves without a Cookie.
        hold_session(old_token, test_epoch);
        service.route("GET", "/api/favorites", json_reply(200, "[]"));
        EXPECT_EQ(answer_text(send(api_request("GET", "/api/favorites"))), R"({"ok":true,"status":200,"data":[]})");
        EXPECT_EQ(service.requests().at(0).header("Cookie"), std::nullopt);
        EXPECT_EQ(session_events(), std::vector { session_changed(false, true, "/api/favorites") });
        EXPECT_EQ(workspace_resets(), std::vector<std::size_t> { 0 });
    }

    TEST_F(ApiRequestRoad, RepliesThatSayTheSessionIsOverEndIt)
    {
        struct Case {
            char const* name;
            char const* method;
            char const* path;
            ScriptedReply reply;
            std::string answer;
            bool ends;
        };
        // A 401 ends the session except on sign-in family routes. A 403 ends it only on
        // /api/account, as does an account reply with user null. A clearing cookie ends it even
        // after a new cookie in the same reply, while a new cookie outside the sign-in is ignored.
        Case const cases[] = {
            { "401 elsewhere", "GET", "/api/favorites", json_reply(401, R"({"error":"x"})"),
                R"({"ok":false,"status":401,"data":{"error":"x"}})", true },
            { "401 in the sign-in family", "POST", "/api/auth/registration-status", json_reply(401, "{}"),
                R"({"ok":false,"status":401,"data":{}})", false },
            { "403 to the account", "GET", "/api/account", json_reply(403, "{}"),
                R"({"ok":false,"status":403,"data":{}})", true },
            { "403 elsewhere", "GET", "/api/favorites", json_reply(403, "{}"), R"({"ok":false,"status":403,"data":{}})",
                false },
            { "signed-out account", "GET", "/api/account", json_reply(200, R"({"user":null})"),
                R"({"ok":true,"status":200,"data":{"user":null}})", true },
            { "clearing cookie", "GET", "/api/training",
                { .status = 200,
                    .headers = { { "Content-Type", "application/json" }, { "Set-Cookie", session_cookie(new_token) },
                        { "Set-Cookie", session_cookie("", "Max-Age=0") } },
                    .body = "{}" },
                R"({"ok":true,"status":200,"data":{}})", true },
            { "new cookie outside the sign-in", "POST", "/api/auth/verify",
                { .status = 200,
                    .headers = { { "Content-Type", "application/json" }, { "Set-Cookie", session_cookie(new_token) } },
                    .body = "{}" },
                R"({"ok":true,"status":200,"data":{}})", false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            hold_session(old_token, test_epoch + 600);
            auto const events_before = session_events().size();
            service.route(c.method, c.path, c.reply);
            // POST routes get an empty object body, and GET routes get none.
            auto const body = std::string_view(c.method) == "POST" ? std::optional<std::string>("{}") : std::nullopt;
            EXPECT_EQ(answer_text(send(api_request(c.method, c.path, body))), c.answer);
            EXPECT_EQ(held_token(), c.ends ? std::nullopt : std::optional(old_token));
            // Ending the session adds exactly one event, and keeping it adds none.
            EXPECT_EQ(session_events().size(), events_before + (c.ends ? 1 : 0));
        }
    }

    TEST_F(ApiRequestRoad, TheAccountCheckConfirmsOneAccountPerSession)
    {
        hold_session(old_token, test_epoch + 600);
        service.route("GET", "/api/account", json_reply(200, R"({"user":{"id":42}})"));
        ASSERT_TRUE(send(api_request("GET", "/api/account")));
        // The same id twice leaves the generation current. A different id, or an id given as text,
        // is refused and the session is cleared.
        EXPECT_TRUE(session_still_current(*state, generation()));
        ASSERT_TRUE(send(api_request("GET", "/api/account"))) << "the same account again";
        EXPECT_TRUE(session_still_current(*state, generation()));
        EXPECT_TRUE(session_events().empty());

        service.route("GET", "/api/account", json_reply(200, R"({"user":{"id":43}})"));
        EXPECT_EQ(answer_text(send(api_request("GET", "/api/account"))), "登录状态未能确认，请重新登录");
        EXPECT_EQ(held_token(), std::nullopt);
        EXPECT_EQ(session_events(), std::vector { session_changed(false, true, "/api/account") });

        hold_session(old_token, test_epoch + 600);
        service.route("GET", "/api/account", json_reply(200, R"({"user":{"id":"43"}})"));
        EXPECT_EQ(answer_text(send(api_request("GET", "/api/account"))), "登录状态未能确认，请重新登录");
        EXPECT_EQ(held_token(), std::nullopt);
    }

    // The reply is delayed so the session can be cleared while the request is in flight. A public
    // route's reply still stands, while a private one is refused with the changed-state text.
    TEST_F(ApiRequestRoad, AReplyToASessionThatEndedInFlightStandsOnlyOnPublicRoutes)
    {
        struct Case {
            char const* path;
            bool stands;
        };
        for (auto const& c : { Case { "/api/lineups/42", true }, Case { "/api/training", false } }) {
            SCOPED_TRACE(c.path);
            service.reset();
            hold_session(old_token, test_epoch + 600);
            ScriptedReply reply = json_reply(200, "{}");
            reply.headers.emplace_back("Set-Cookie", session_cookie("", "Max-Age=0"));
            reply.delay_ms = 500;
            service.route("GET", c.path, reply);
            // The send runs on another thread so this thread can clear the session in the middle
            // of it.
            auto pending = std::async(std::launch::async, [&] { return send(api_request("GET", c.path)); });
            // Waiting until the fake service has the request ensures the clear happens after it
            // left.
            await_request(c.path);
            ASSERT_TRUE(clear_native_session(program.app(), *state, "expired"));
            auto const generation_after_clear = generation();
            auto const answer = pending.get();
            EXPECT_EQ(answer_text(answer),
                c.stands ? R"({"ok":true,"status":200,"data":{}})" : "登录状态已变化，请重新加载当前内容");
            // The reply's own Max-Age=0 cookie is not applied on top of the earlier clear.
            EXPECT_EQ(generation(), generation_after_clear) << "the reply's own clearing is dropped";
        }
    }

    TEST_F(ApiRequestRoad, ABodyTooLargeIsRefusedBeforeAnythingChanges)
    {
        hold_session(old_token, test_epoch + 600);
        auto const generation_before = generation();
        auto const login_body = [](std::size_t size) {
            // '{"email":"' is 10 bytes and '"}' is 2, so `size` is the exact body length.
            return R"({"email":")" + std::string(size - 12, 'e') + "\"}"; // 12 bytes around the text
        };
        // At 8,193 bytes the body is refused before the session is ended or anything is sent.
        EXPECT_EQ(
            answer_text(send(api_request("POST", "/api/auth/login", login_body(8'193)))), "提交内容过大，请精简后重试");
        EXPECT_EQ(held_token(), old_token);
        EXPECT_EQ(generation(), generation_before);
        EXPECT_TRUE(service.requests().empty());
        EXPECT_TRUE(session_events().empty());

        service.route("POST", "/api/auth/login", json_reply(401, R"({"error":"密码错误"})"));
        EXPECT_EQ(answer_text(send(api_request("POST", "/api/auth/login", login_body(8'192)))),
            R"({"ok":false,"status":401,"data":{"error":"密码错误"}})");
        // At 8,192 bytes the body is sent unchanged. The sign-in still ends the old session, even
        // though the reply is 401.
        EXPECT_EQ(service.requests().at(0).body.size(), 8'192u);
        EXPECT_EQ(held_token(), std::nullopt);
    }

    TEST_F(ApiRequestRoad, APendingWarningRidesOnEveryAppliedReplyUntilTheNextChange)
    {
        (*state->record.lock())->pending_warning = "本机登录状态无法恢复，请重新登录";
        service.route("GET", "/api/training", json_reply(200, "{}"));
        EXPECT_EQ(answer_text(send(api_request("GET", "/api/training"))),
            R"({"ok":true,"status":200,"data":{},"sessionWarning":"本机登录状态无法恢复，请重新登录"})");
        // A 502 reply isn't applied to the session, so the warning is left off it.
        service.route("GET", "/api/training", { .status = 502, .body = "down" });
        EXPECT_EQ(answer_text(send(api_request("GET", "/api/training"))),
            R"({"ok":false,"status":502,"data":{"error":"服务暂时不可用，请稍后重试"}})");

        // The 502 put the endpoint in cool-down, so the preference is reset before the next call.
        native_transport::prefer_endpoint(state->endpoints, native_transport::EndpointIndex::Primary);
        service.route("POST", "/api/auth/forgot-password", json_reply(200, "{}"));
        EXPECT_EQ(answer_text(send(api_request("POST", "/api/auth/forgot-password", R"({"email":"a@b.example"})"))),
            R"({"ok":true,"status":200,"data":{},"sessionWarning":"本机登录状态无法恢复，请重新登录"})");
        // The test name ties the warning's end to the next session change; from this reply on it
        // is no longer attached.
        service.route("POST", "/api/auth/reset-password", json_reply(200, "{}"));
        EXPECT_EQ(answer_text(send(api_request("POST", "/api/auth/reset-password", "{}"))),
            R"({"ok":true,"status":200,"data":{}})");
    }

    TEST_F(ApiRequestRoad, APoisonedRecordStopsTheCallBeforeAnythingIsSent)
    {
        // With the record's lock poisoned, the call is refused before any request is logged.
        testing::poison(state->record);
        EXPECT_EQ(answer_text(send(api_request("GET", "/api/training"))), "登录状态暂时不可用");
        EXPECT_TRUE(service.requests().empty());
    }

    TEST_F(ApiRequestRoad, TheCommandChecksItsArgumentAndItsCaller)
    {
        service.route("GET", "/api/training", json_reply(200, R"({"done":1})"));
        // Each case gives the calling window, the command, the argument text, whether the call
        // should resolve, and the expected answer or error text.
        testing::CallCase const cases[] = {
            { "main page", "main", "api_request", R"({"request":{"method":"GET","path":"/api/training"}})", true,
                R"({"ok":true,"status":200,"data":{"done":1}})" },
            { "another window", "workspace-full-maps", "api_request",
                R"({"request":{"method":"GET","path":"/api/training"}})", false, "此页面无权调用桌面功能" },
            { "allow-list", "main", "api_request", R"({"request":{"method":"GET","path":"/api/secret"}})", false,
                "客户端不允许访问这个接口" },
        };
        testing::expect_answers(program, cases);
        // With no path, the command's error must be the same text that `read_command_argument`
        // gives for this argument.
        auto const malformed = R"({"request":{"method":"GET"}})";
        EXPECT_EQ(program.call("main", "api_request", malformed).text,
            records::read_command_argument<records::ApiRequest>(
                "api_request", "request", records::parse_json_value(malformed).value())
                .error()
                .text());
    }

}
}
