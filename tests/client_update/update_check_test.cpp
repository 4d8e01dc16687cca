/*
 * Tests the client_update_check command against a scripted fake service. The fixture routes the
 * update endpoint to a chosen reply, calls the command as the main window, and reduces the reply
 * to its stage plus any error code. The cases cover an available offer and the events it emits,
 * the once-per-run automatic check, short answers when a package is held or the gate is busy,
 * validation of answers, redirect limits, the deadline, an updater that cannot be built, untrusted
 * settings and who may call. The fake service is shared, so each test resets it before the app is
 * built.
 */
#include "client_update/update_setters.h"
#include "client_update/updater/update_manifest.h"
#include "fake_service/fake_service.h"
#include "update_app.h"

#include <fmt/format.h>

namespace kavrion::client_update {
namespace {

    using namespace std::chrono_literals;
    using testing::FakeService;
    using testing::ScriptedReply;

    constexpr std::string_view update_path = "/api/desktop-update";
    constexpr char const* automatic = R"({"manual":false})";
    constexpr char const* manual = R"({"manual":true})";

    // The download is served over https from the primary media host, which the source check
    // accepts.
    std::string const download_url = "https://" + std::string(deployment::primary_media_host) + "/d/k.AppImage";

    // The defaults give a trusted url and a signature that is not blank. Tests replace one of the
    // two to reach source_rejected.
    std::string offer_body(std::string_view url = download_url, std::string_view signature = "c2lnbmF0dXJl")
    {
        return fmt::format(
            R"({{"version":"0.8.0","notes":"修复若干问题","url":"{}","signature":"{}","size":1}})", url, signature);
    }

    ScriptedReply redirect_to(std::string const& location)
    {
        return { .status = 302, .headers = { { "Location", location } } };
    }

    class CheckTest : public testing::UpdateAppTest {
    protected:
        FakeService& service = FakeService::shared();

        void SetUp() override
        {
            // The reset happens before the app is built, so routes and logged requests from an
            // earlier test cannot leak into this one.
            service.reset();
            UpdateAppTest::SetUp();
        }

        void offer(ScriptedReply const& reply) { service.route("GET", update_path, reply); }

        std::size_t requests() { return service.requests().size(); }

        // The stage and error code the check replied with.
        std::string outcome(char const* arguments = manual)
        {
            auto const reply = reply_json(call("client_update_check", arguments));
            auto const code = reply["errorCode"];
            // For example, a 500 reply gives stage "error" and errorCode "check_failed", which
            // join to "error check_failed". A null errorCode adds nothing, leaving just
            // "up_to_date".
            return reply["stage"].get<std::string>() + (code.is_null() ? "" : " " + code.get<std::string>());
        }
    };

    TEST_F(CheckTest, FindsAnUpdateAndTellsTheMainWindowEveryStep)
    {
        offer(testing::json_reply(200, offer_body()));
        auto const reply = reply_json(call("client_update_check", automatic));
        EXPECT_EQ(reply["stage"], "available");
        EXPECT_EQ(reply["version"], "0.8.0");
        EXPECT_EQ(reply["notes"], "修复若干问题");
        EXPECT_TRUE(reply["lastCheckedAt"].is_number_unsigned());

        auto const sent = events();
        // One event reports the checking stage and one the result. Revision counts each emitted
        // state, so the result carries 2 and equals the reply.
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0]["stage"], "checking");
        EXPECT_EQ(sent[0]["revision"], 1);
        EXPECT_EQ(sent[1], reply);
        EXPECT_EQ(reply["revision"], 2);

        auto const log = service.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].host, deployment::primary_host);
        EXPECT_EQ(log[0].target, update_path);
        EXPECT_EQ(log[0].header("Accept"), "application/json");
        // The user agent names 0.7.6 as the running version, and the offered 0.8.0 is ranked
        // against it.
        EXPECT_EQ(log[0].header("User-Agent"), "KavrionDesktop/0.7.6 (linux; x86_64)");
        auto data = state->data.lock();
        // A found offer is kept as pending with the download limit attached, and the download
        // command later reads it from there.
        ASSERT_TRUE((*data)->pending);
        EXPECT_EQ((*data)->pending->url, download_url);
        EXPECT_EQ((*data)->pending->download_limit, download_limit);
    }

    TEST_F(CheckTest, TheAutomaticCheckAsksOncePerRunAndAManualOneAsksAgain)
    {
        offer({ .status = 204 });
        EXPECT_EQ(reply_json(call("client_update_status"))["stage"], "idle");
        EXPECT_EQ(outcome(automatic), "up_to_date");
        EXPECT_EQ(requests(), 1u);
        // A second automatic check in the same run sends no request, and the revision stays at 2,
        // so it emitted nothing.
        auto const again = reply_json(call("client_update_check", automatic));
        EXPECT_EQ(again["revision"], 2);
        EXPECT_EQ(requests(), 1u);
        EXPECT_EQ(outcome(manual), "up_to_date");
        EXPECT_EQ(requests(), 2u);
        // Two events come from the first automatic check and two from the manual one; the skipped
        // automatic check adds none.
        EXPECT_EQ(events().size(), 4u);
    }

    TEST_F(CheckTest, AManualCheckFirstAlsoSkipsTheAutomaticOne)
    {
        offer({ .status = 204 });
        EXPECT_EQ(outcome(manual), "up_to_date");
        // A manual check also marks the run as checked, so the automatic check that follows
        // answers without a request.
        EXPECT_EQ(outcome(automatic), "up_to_date");
        EXPECT_EQ(requests(), 1u);
    }

    TEST_F(CheckTest, AHeldPackageOnlyReportsTheSnapshot)
    {
        offer({ .status = 204 });
        // A ready package is set before any check, so the manual check only reports the ready
        // snapshot.
        ASSERT_TRUE(update_state_set_ready(app(), *state, { 1, 2, 3 }));
        EXPECT_EQ(outcome(manual), "ready");
        EXPECT_EQ(requests(), 0u);
    }

    TEST_F(CheckTest, AnswersEndInTheirCodes)
    {
        std::string const official = "https://" + std::string(deployment::legacy_host);
        // The manifest-limit case pads a valid body with spaces to exactly manifest_limit_bytes +
        // 1 bytes, one byte over the limit. The signature case sends JSON escapes for a newline
        // and a tab between spaces. The decoded signature is then only white space and is refused
        // as a source, not as a failed check.
        struct Case {
            char const* name;
            ScriptedReply reply;
            char const* outcome;
        } const cases[] = {
            { "nothing newer", { .status = 204 }, "up_to_date" },
            { "the same version", testing::json_reply(200, R"({"version":"0.7.6","url":"https://x","signature":"s"})"),
                "up_to_date" },
            { "a server error", { .status = 500 }, "error check_failed" },
            { "not JSON", testing::json_reply(200, "<html>"), "error check_failed" },
            { "a repeated key",
                testing::json_reply(200, R"({"version":"0.8.0","version":"0.9.0","url":"u","signature":"s"})"),
                "error check_failed" },
            { "no semantic version", testing::json_reply(200, R"({"version":"0.8","url":"u","signature":"s"})"),
                "error check_failed" },
            { "a manifest beyond the limit",
                testing::json_reply(
                    200, offer_body() + std::string(updater::manifest_limit_bytes + 1 - offer_body().size(), ' ')),
                "error check_failed" },
            { "a download on a foreign host", testing::json_reply(200, offer_body("https://example.org/k.AppImage")),
                "error source_rejected" },
            { "a download over http",
                testing::json_reply(200, offer_body("http://" + std::string(deployment::primary_host) + "/k")),
                "error source_rejected" },
            { "a white-space signature", testing::json_reply(200, offer_body(download_url, " \\n\\t ")),
                "error source_rejected" },
            { "a redirect to another host", redirect_to("https://example.org" + std::string(update_path)),
                "error check_failed" },
            { "a redirect to http", redirect_to("http://" + std::string(deployment::primary_host) + "/x"),
                "error check_failed" },
        };
        // Every case reroutes the endpoint on the same app and runs a manual check, which an
        // earlier check cannot skip. Every error outcome must leave no pending offer behind.
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            offer(c.reply);
            EXPECT_EQ(outcome(), c.outcome);
            if (std::string_view(c.outcome).starts_with("error")) {
                EXPECT_FALSE((*state->data.lock())->pending);
            }
        }
    }

    TEST_F(CheckTest, FollowsFourRedirectsButNotAFifth)
    {
        // Each pass resets the service and builds a chain. The endpoint redirects to /hop/1 on the
        // legacy host, each hop redirects to the next by a relative Location, and the last hop
        // serves the offer.
        for (int hops : { 4, 5 }) {
            SCOPED_TRACE(hops);
            service.reset();
            std::string const host = "https://" + std::string(deployment::legacy_host);
            offer(redirect_to(host + "/hop/1"));
            for (int hop = 1; hop < hops; ++hop)
                service.route("GET", "/hop/" + std::to_string(hop), redirect_to("/hop/" + std::to_string(hop + 1)));
            service.route("GET", "/hop/" + std::to_string(hops), testing::json_reply(200, offer_body()));
            // With 4 hops, hop 4 serves the offer. With 5 hops, hop 4 redirects again, and the
            // check fails before hop 5 is ever requested.
            EXPECT_EQ(outcome(), hops == 4 ? "available" : "error check_failed");
            EXPECT_EQ(requests(), 5u); // the endpoint and four hops; a fifth redirect is not followed
        }
    }

    TEST_F(CheckTest, AnAnswerAfterTheDeadlineFails)
    {
        // The deadline is cut to 500 ms through the shared environment after SetUp, while the
        // reply is delayed by 1500 ms.
        environment->check_limit = 500ms;
        auto slow = testing::json_reply(200, offer_body());
        slow.delay_ms = 1500;
        offer(slow);
        EXPECT_EQ(outcome(), "error check_failed");
    }

    TEST_F(CheckTest, AnUpdaterThatCannotBeBuiltIsUnavailable)
    {
        // The factory is replaced by one that always fails, so the check gives up before sending
        // any request.
        environment->build_updater = [](updater::UpdaterConfig const&,
                                         updater::UpdaterOptions const&) -> Result<std::unique_ptr<updater::Updater>> {
            return Error("no updater");
        };
        EXPECT_EQ(outcome(), "error update_unavailable");
        EXPECT_EQ(requests(), 0u);
    }

    TEST_F(CheckTest, ABusyGateAnswersWithTheSnapshot)
    {
        // While the test holds the gate, the command answers with the current idle snapshot; it
        // neither checks nor marks the run as checked.
        auto const held = state->gate.try_lock();
        ASSERT_TRUE(held);
        EXPECT_EQ(outcome(), "idle");
        EXPECT_EQ(requests(), 0u);
        EXPECT_FALSE((*state->data.lock())->checked_once);
    }

    TEST_F(CheckTest, AnUntrustedConfigurationIsUnavailable)
    {
        offer({ .status = 204 });
        // A repeated endpoint makes the settings untrusted. The status call then reports
        // unavailable with no event, and the revision stays 0.
        environment->settings.endpoints.push_back(environment->settings.endpoints.front());
        EXPECT_EQ(reply_json(call("client_update_status"))["stage"], "unavailable");
        EXPECT_TRUE(events().empty());
        EXPECT_EQ((*state->data.lock())->snapshot.revision, 0u);
        // The automatic check also answers unavailable without a request, but it raises the
        // revision to 1, as the next status call shows.
        EXPECT_EQ(outcome(automatic), "unavailable");
        EXPECT_EQ(requests(), 0u);
        auto const status = reply_json(call("client_update_status"));
        EXPECT_EQ(status["stage"], "unavailable");
        EXPECT_EQ(status["revision"], 1);
    }

    TEST_F(CheckTest, OnlyTheMainWindowsPageMayAsk)
    {
        // The mini-panel is refused even with valid arguments, and the main window is refused when
        // manual is not a boolean. Neither call sends a request or an event.
        auto const reply = program->call("mini-panel", "client_update_check", manual);
        EXPECT_FALSE(reply.resolved);
        auto const missing = call("client_update_check", R"({"manual":"yes"})");
        EXPECT_FALSE(missing.resolved);
        EXPECT_EQ(requests(), 0u);
        EXPECT_TRUE(events().empty());
    }

}
}
