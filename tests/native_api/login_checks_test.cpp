/*
 * Exercises the login session checks against a scripted service and a fixture that holds a session
 * record with a settable clock. verify_login_session asks GET /api/account once, sending the
 * session cookie, and answers later checks for the same generation from memory. The service's
 * answer decides whether the session ends, which raises a session-changed event and a workspace
 * reset, or is kept alongside an error. Clearing bumps the generation, so a caller holding an
 * older generation can tell that its session has gone. A watcher thread does the same clearing
 * when the clock reaches the expiry.
 */
#include "native_api/login_checks.h"
#include "native_api/session_watchers.h"
#include "native_transport/poisoned_lock.h"
#include "session_fixture.h"

namespace kavrion::native_api {
namespace {

    using testing::json_reply;
    using testing::old_token;
    using testing::session_changed;
    using testing::test_epoch;

    // The smallest reply accepted as signed in; user id 42 becomes the account key "account-42".
    std::string const signed_in = R"({"user":{"id":42}})";

    struct LoginChecks : testing::SessionTest {
        // Returns the account key on success and the error text otherwise, so one string
        // comparison covers both outcomes.
        std::string check_text()
        {
            auto const verified = verify_login_session(program.app(), *state);
            return verified ? verified->account_key : verified.error().text();
        }
    };

    TEST_F(LoginChecks, AConfirmedSessionIsAnsweredFromMemory)
    {
        hold_session(old_token, test_epoch + 600);
        service.route("GET", "/api/account", json_reply(200, signed_in));
        auto const first = verify_login_session(program.app(), *state);
        ASSERT_TRUE(first) << first.error().text();
        EXPECT_EQ(first->account_key, "account-42");
        EXPECT_EQ(first->token.text(), old_token);
        EXPECT_EQ(first->generation, generation());
        EXPECT_TRUE(session_still_current(*state, first->generation));

        auto const second = verify_login_session(program.app(), *state);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->account_key, "account-42");
        EXPECT_EQ(second->token.text(), old_token);
        EXPECT_EQ(second->generation, first->generation);
        // Only one request despite two checks, because the second answer came from memory.
        auto const log = service.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].target, "/api/account");
        ASSERT_GE(log[0].headers.size(), 2u);
        EXPECT_EQ(log[0].header("Cookie"), "kavrion_session=" + old_token);
        EXPECT_EQ(log[0].header("Accept"), "application/json");
        EXPECT_TRUE(require_login_session(program.app(), *state));

        // Expiry is exclusive: at exactly the expiry second the generation no longer counts as
        // current.
        now += 600;
        EXPECT_FALSE(session_still_current(*state, first->generation)) << "not at the second of expiry";
    }

    // 401, 403, a 200 whose user id is not a positive number, and a null user all end the session.
    // A 500, a non-JSON content type or an unparsable body keep the session and return a retry
    // text. Replies of up to 131,072 bytes are read, and one byte more is refused without
    // clearing.
    TEST_F(LoginChecks, TheServicesAnswerDecidesWhetherTheSessionEnds)
    {
        std::string const rejected = "登录状态已失效，请重新登录后打开工作区";
        std::string const invalid_data = "服务暂时未返回有效数据，请稍后重试";
        // Pads the signed-in JSON with trailing spaces to exactly size bytes; for example,
        // sized(131'072) appends 131,054 spaces to the 18-byte text.
        auto const sized
            = [](std::size_t size) { return json_reply(200, signed_in + std::string(size - signed_in.size(), ' ')); };
        struct Case {
            char const* name;
            testing::ScriptedReply reply;
            std::string text;
            bool cleared;
        };
        Case const cases[] = {
            { "401", json_reply(401, "{}"), rejected, true },
            { "403", json_reply(403, "{}"), rejected, true },
            { "id as text", json_reply(200, R"({"user":{"id":"42"}})"), rejected, true },
            { "id 0", json_reply(200, R"({"user":{"id":0}})"), rejected, true },
            { "signed out", json_reply(200, R"({"user":null})"), rejected, true },
            { "500", json_reply(500, "{}"), "暂时无法确认工作区登录状态，请稍后重试", false },
            { "html", { .headers = { { "Content-Type", "text/html" } }, .body = signed_in }, invalid_data, false },
            { "not JSON", json_reply(200, "{"), invalid_data, false },
            { "131,072 bytes", sized(131'072), "account-42", false },
            { "131,073 bytes", sized(131'073), "登录状态响应无效", false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            hold_session(old_token, test_epoch + 600);
            // Each row starts from a freshly held session on the primary endpoint, so rows do not
            // depend on one another.
            native_transport::prefer_endpoint(state->endpoints, native_transport::EndpointIndex::Primary);
            // Only events raised by this row are compared.
            auto const events_before = session_events().size();
            service.route("GET", "/api/account", c.reply);
            EXPECT_EQ(check_text(), c.text);
            EXPECT_EQ(held_token(), c.cleared ? std::nullopt : std::optional(old_token));
            auto const events = session_events();
            EXPECT_EQ(std::vector(events.begin() + events_before, events.end()),
                c.cleared ? std::vector { session_changed(false, true, "expired") } : std::vector<std::string> {});
        }
    }

    // With no session, require fails without asking the service. A session expiring at test_epoch
    // is cleared locally and no request is made. A poisoned record lock yields an unavailable
    // text, and no generation counts as current.
    TEST_F(LoginChecks, WithoutALiveSessionNothingIsAsked)
    {
        EXPECT_EQ(require_login_session(program.app(), *state).error().text(), "请先登录Kavrion账号，再进入桌面工作区");
        hold_session(old_token, test_epoch);
        EXPECT_EQ(check_text(), "登录状态已过期，请重新登录后打开工作区");
        EXPECT_EQ(held_token(), std::nullopt);
        EXPECT_EQ(session_events(), std::vector { session_changed(false, true, "expired") });
        EXPECT_TRUE(service.requests().empty());
        testing::poison(state->record);
        EXPECT_EQ(check_text(), "登录状态暂时不可用");
        EXPECT_FALSE(session_still_current(*state, generation()));
    }

    // Clearing when no session is held succeeds but changes nothing: no generation bump, no event,
    // no reset.
    TEST_F(LoginChecks, ClearingEndsOnlyAPresentSessionAndAlwaysResetsAfterIt)
    {
        ASSERT_TRUE(clear_native_session(program.app(), *state, "expired"));
        EXPECT_EQ(generation(), 0u);
        EXPECT_TRUE(session_events().empty());
        EXPECT_TRUE(workspace_resets().empty());

        hold_session(old_token, test_epoch + 600);
        auto const held_generation = generation();
        ASSERT_TRUE(clear_native_session(program.app(), *state, "reauthentication-required"));
        EXPECT_EQ(generation(), held_generation + 1);
        EXPECT_EQ(session_events(), std::vector { session_changed(false, true, "reauthentication-required") });
        EXPECT_EQ(workspace_resets().size(), 1u);

        // A marker that cannot be written: the failure is reported and kept, the session goes anyway.
        auto const marker = home / "local/native-session-v1.invalid";
        std::filesystem::remove(marker);
        // A directory in place of the marker file makes writing it fail.
        std::filesystem::create_directory(marker);
        hold_session(old_token, test_epoch + 600);
        std::string const blocked = "无法安全退出旧账号，登录未开始，请检查本机目录权限";
        EXPECT_EQ(clear_native_session(program.app(), *state, "expired").error().text(), blocked);
        EXPECT_EQ(held_token(), std::nullopt);
        EXPECT_EQ((*state->record.lock())->pending_warning, blocked);
        EXPECT_EQ(session_events().back(), session_changed(false, false, "expired"));
        EXPECT_EQ(workspace_resets().size(), 2u);
    }

    // reauth_session_clear acts only when the given generation is still the held one. After a
    // second sign-in the older generation leaves the newer session alone.
    TEST_F(LoginChecks, TheReauthenticationClearLeavesALaterSessionAlone)
    {
        hold_session(old_token, test_epoch + 600);
        auto const opened_at = generation();
        hold_session(old_token, test_epoch + 600); // signed in again since
        reauth_session_clear(program.app(), *state, opened_at);
        EXPECT_EQ(held_token(), old_token);
        reauth_session_clear(program.app(), *state, generation());
        EXPECT_EQ(held_token(), std::nullopt);
        EXPECT_EQ(session_events().back(), session_changed(false, true, "reauthentication-required"));
    }

    TEST_F(LoginChecks, TheWatcherClearsASessionThatRunsOut)
    {
        hold_session(old_token, test_epoch + 10);
        // The watcher is given a 10 ms cycle. The loop below waits up to about 5 s for the first
        // event, and the extra sleep lets further cycles run, so a repeated clear would show up as
        // a second event.
        std::jthread watcher([this](std::stop_token stop) {
            session_expiry_watcher(stop, program.app(), *state, std::chrono::milliseconds(10));
        });
        now = test_epoch + 10;
        for (int attempt = 0; attempt < 1000 && session_events().empty(); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // a few more cycles
        // Assigning an empty jthread requests a stop and joins the watcher before the state is
        // checked.
        watcher = {};
        EXPECT_EQ(session_events(), std::vector { session_changed(false, true, "expired") });
        EXPECT_EQ(held_token(), std::nullopt);
        EXPECT_EQ(workspace_resets().size(), 1u);
    }

}
}
