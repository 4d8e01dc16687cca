/*
 * Tests client_update_download. Each test first runs a manual check whose route returns an offer
 * signed with the test key over chosen bytes. It then serves the package path with a scripted
 * reply and reads the download's stage and error code. The cases cover progress events and their
 * throttling, a missing content length, signature checking and retry, transfer failures, the size
 * limit, a package already held, the need for a pending offer, and an untrusted pending url. Event
 * lists drop the two events the check emitted.
 */
#include "client_update/update_setters.h"
#include "fake_service/fake_service.h"
#include "update_app.h"

#include <fmt/format.h>

namespace kavrion::client_update {
namespace {

    using testing::FakeService;
    using testing::ScriptedReply;

    constexpr std::string_view update_path = "/api/desktop-update";
    constexpr std::string_view package_path = "/d/kavrion-0.8.0-installer";
    std::string const package_url
        = "https://" + std::string(deployment::primary_media_host) + std::string(package_path);

    ScriptedReply package_reply(std::string body)
    {
        return { .headers = { { "Content-Type", "application/octet-stream" } }, .body = std::move(body) };
    }

    // A monotonic clock that stands still, so that only the first chunk is reported.
    std::chrono::steady_clock::time_point frozen_now() { return {}; }

    class DownloadTest : public testing::UpdateAppTest {
    protected:
        FakeService& service = FakeService::shared();
        // The package is one 0x7f byte, then ELF, then 300 filler bytes, 304 bytes in all.
        std::string const package = std::string(1, '\x7f') + "ELF" + std::string(300, 'k');

        void SetUp() override
        {
            service.reset();
            UpdateAppTest::SetUp();
        }

        // The check finds 0.8.0 at url, signed over signed_bytes.
        void check_finds(std::string const& signed_bytes, std::string const& url = package_url)
        {
            // The signature covers signed_bytes rather than the served body, so verification
            // passes only when the served body equals those bytes.
            service.route("GET", update_path,
                testing::json_reply(200,
                    fmt::format(R"({{"version":"0.8.0","url":"{}","signature":"{}"}})", url, key.sign(signed_bytes))));
            ASSERT_EQ(reply_json(call("client_update_check", R"({"manual":true})"))["stage"], "available");
        }

        void serve(ScriptedReply const& reply) { service.route("GET", package_path, reply); }

        // The stage and error code the download replied with.
        std::string outcome()
        {
            auto const reply = reply_json(call("client_update_download"));
            auto const code = reply["errorCode"];
            return reply["stage"].get<std::string>() + (code.is_null() ? "" : " " + code.get<std::string>());
        }

        // The events sent since the check's two.
        std::vector<records::JsonValue> download_events()
        {
            auto sent = events();
            // It must follow check_finds, because it drops the first two entries without checking
            // that they exist.
            return { sent.begin() + 2, sent.end() };
        }

        std::size_t package_requests()
        {
            auto const log = service.requests();
            // Only requests for the package path count; the request to the update endpoint is
            // ignored.
            return std::ranges::count_if(log, [](auto const& request) { return request.target == package_path; });
        }
    };

    TEST_F(DownloadTest, OneChunkGivesOneProgressEventThenTheVerifiedPackage)
    {
        check_finds(package);
        serve(package_reply(package));
        auto const reply = reply_json(call("client_update_download"));
        EXPECT_EQ(reply["stage"], "ready");
        EXPECT_EQ(reply["downloadedBytes"], package.size());
        EXPECT_EQ(reply["totalBytes"], package.size());

        auto const sent = download_events();
        // The events are a start at 0 bytes, then one progress event after the single chunk with
        // both counts at 304, then the ready state, which equals the reply.
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[0]["stage"], "downloading");
        EXPECT_EQ(sent[0]["downloadedBytes"], 0);
        EXPECT_EQ(sent[1]["stage"], "downloading");
        EXPECT_EQ(sent[1]["downloadedBytes"], package.size());
        EXPECT_EQ(sent[1]["totalBytes"], package.size());
        EXPECT_EQ(sent[2], reply);

        auto const log = service.requests();
        // The log holds one request for the check and one for the package; the second goes to the
        // media host.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1].host, deployment::primary_media_host);
        EXPECT_EQ(log[1].header("Accept"), "application/octet-stream");
        auto const held = (*state->data.lock())->package;
        ASSERT_TRUE(held);
        EXPECT_EQ(std::string(held->begin(), held->end()), package);
    }

    TEST_F(DownloadTest, WithoutAContentLengthTheTotalIsNull)
    {
        check_finds(package);
        auto reply = package_reply(package);
        // A close-delimited body has no Content-Length, so progress has no total until the end.
        // The ready state then reports the downloaded size as the total.
        reply.close_delimited = true;
        serve(reply);
        EXPECT_EQ(outcome(), "ready");
        auto const sent = download_events();
        ASSERT_GE(sent.size(), 3u);
        EXPECT_TRUE(sent[1]["totalBytes"].is_null());
        EXPECT_EQ(sent.back()["totalBytes"], package.size());
    }

    TEST_F(DownloadTest, ProgressIsReportedAtMostOnceIn200Milliseconds)
    {
        // The clock is frozen at the epoch, so no 200 ms interval ever passes after the first
        // report. The later chunks of the 4,194,304-byte body, slowed by 50 ms, therefore raise no
        // progress events.
        environment->monotonic_now = frozen_now;
        std::string const large(4 * 1024 * 1024, 'p');
        check_finds(large);
        auto reply = package_reply(large);
        reply.body_delay_ms = 50;
        serve(reply);
        EXPECT_EQ(outcome(), "ready");
        auto const sent = download_events();
        ASSERT_EQ(sent.size(), 3u) << "only the first chunk is reported while the clock stands";
        // The one progress report came before the whole body had arrived.
        EXPECT_LT(sent[1]["downloadedBytes"].get<std::uint64_t>(), large.size());
    }

    TEST_F(DownloadTest, AnAlteredPackageFailsVerificationAndARetryDownloadsAgain)
    {
        check_finds(package);
        auto altered = package;
        // Changing the last byte makes the served body differ from the signed bytes.
        altered.back() = 'x';
        serve(package_reply(altered));
        EXPECT_EQ(outcome(), "error verification_failed");
        // A failed verification discards the package but keeps the pending offer, so the retry
        // fetches the package again and the count reaches 2.
        EXPECT_FALSE((*state->data.lock())->package);
        serve(package_reply(package));
        EXPECT_EQ(outcome(), "ready");
        EXPECT_EQ(package_requests(), 2u);
    }

    TEST_F(DownloadTest, TransferFailuresAreDownloadFailures)
    {
        auto declared_too_large = package_reply(package);
        // The reply declares one byte more than package_limit_bytes and has close_after set to 0,
        // so only the declared length can cause the refusal.
        declared_too_large.content_length = updater::package_limit_bytes + 1;
        declared_too_large.close_after = 0;
        auto broken = package_reply(package);
        broken.close_after = 10;
        struct Case {
            char const* name;
            ScriptedReply reply;
        } const cases[] = {
            { "a declared length beyond the limit", declared_too_large },
            { "a server error", { .status = 500, .body = "oops" } },
            { "a redirect to a foreign host",
                { .status = 302, .headers = { { "Location", "https://example.org/p" } } } },
            { "a broken body", broken },
        };
        // Each case resets the service and checks again, so every download starts from a fresh
        // pending offer.
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            service.reset();
            check_finds(package);
            serve(c.reply);
            EXPECT_EQ(outcome(), "error download_failed");
            EXPECT_FALSE((*state->data.lock())->package);
        }
    }

    TEST_F(DownloadTest, ABodyStreamedBeyondTheLimitIsCutOff)
    {
        // A 100-byte limit is below the 304-byte package. With no declared length, only counting
        // the streamed bytes can catch it.
        environment->package_limit = 100;
        check_finds(package);
        auto reply = package_reply(package);
        reply.close_delimited = true;
        serve(reply);
        EXPECT_EQ(outcome(), "error download_failed");
    }

    TEST_F(DownloadTest, AHeldPackageIsKeptWithoutARequest)
    {
        check_finds(package);
        serve(package_reply(package));
        EXPECT_EQ(outcome(), "ready");
        auto const before = reply_json(call("client_update_status"));
        auto const again = reply_json(call("client_update_download"));
        // A second download returns the unchanged snapshot and makes no second package request.
        EXPECT_EQ(again, before);
        EXPECT_EQ(package_requests(), 1u);
    }

    TEST_F(DownloadTest, NeedsAPendingUpdate)
    {
        // Before any check the command is rejected with update_check_required. An up_to_date check
        // also leaves no pending offer, so the same rejection follows.
        auto const first = call("client_update_download");
        EXPECT_FALSE(first.resolved);
        EXPECT_EQ(first.text, "update_check_required");
        service.route("GET", update_path, { .status = 204 });
        ASSERT_EQ(reply_json(call("client_update_check", R"({"manual":true})"))["stage"], "up_to_date");
        auto const after_up_to_date = call("client_update_download");
        EXPECT_FALSE(after_up_to_date.resolved);
        EXPECT_EQ(after_up_to_date.text, "update_check_required");
        EXPECT_EQ(package_requests(), 0u);
    }

    TEST_F(DownloadTest, AnUntrustedPendingUrlAsksForANewCheck)
    {
        check_finds(package);
        (*state->data.lock())->pending->url = "https://example.org/p";
        // The pending url now points to a foreign host. The download refuses it, names check as
        // the failed action, and keeps the pending offer without requesting the package.
        EXPECT_EQ(outcome(), "error source_rejected");
        auto const snapshot = (*state->data.lock())->snapshot;
        EXPECT_EQ(snapshot.failed_action, "check");
        EXPECT_TRUE((*state->data.lock())->pending);
        EXPECT_EQ(package_requests(), 0u);
    }

}
}
