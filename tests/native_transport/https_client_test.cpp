/*
 * Tests the HTTPS client's send against the fake service. It covers the exact request bytes on the
 * wire, replies handed back for every status without following redirects, and how a body ends at
 * the limit or at a broken connection. It also covers how failures divide into TimedOut and
 * Unreachable. Some requests must never reach the service: an unverified host, plain http, or a
 * header carrying a line break. These come back as Unreachable. Each test starts from a reset
 * service and a client created with default options.
 */
#include "fake_service/fake_service.h"
#include "native_transport/endpoints.h"
#include "native_transport/https_client.h"
#include "site/deployment.h"

#include <gtest/gtest.h>

namespace kavrion::native_transport {
namespace {

    using namespace std::chrono_literals;
    using testing::FakeService;
    using testing::ScriptedReply;

    // 1 MiB, large enough that no reply in these tests is cut short.
    constexpr std::uint64_t body_limit = 1 << 20;

    HttpRequest get(std::string_view path)
    {
        // Most requests go to the legacy endpoint. Tests that need the primary build their own
        // request.
        HttpRequest request(HttpMethod::Get, endpoint_url(EndpointIndex::Legacy, path));
        request.reply_body_limit = body_limit;
        return request;
    }

    HttpReply const& reply_of(SendResult const& sent)
    {
        // Reports the failure kind as a number before std::get, which throws if the result holds
        // no reply.
        if (auto const* failure = std::get_if<TransportFailure>(&sent))
            ADD_FAILURE() << "transport failure " << static_cast<int>(*failure);
        return std::get<HttpReply>(sent);
    }

    std::vector<std::string> names(testing::HeaderPairs const& headers)
    {
        // Header names in the order they were sent, to check both order and the absence of extra
        // headers.
        std::vector<std::string> out;
        for (auto const& [name, value] : headers)
            out.push_back(name);
        return out;
    }

    struct HttpsClientTest : ::testing::Test {
        FakeService& service = FakeService::shared();
        HttpsClient client = HttpsClient::create().value();

        void SetUp() override { service.reset(); }
    };

    TEST_F(HttpsClientTest, SendsTheRequestsHeadersAndNoneOfItsOwnButTheUserAgent)
    {
        auto request = get("/api/account?x=1");
        request.headers = { { "Accept", "application/json" }, { "Cookie", "kavrion_session=abc" } };
        static_cast<void>(reply_of(client.send(request)));

        auto const log = service.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, "GET");
        EXPECT_EQ(log[0].target, "/api/account?x=1");
        EXPECT_EQ(log[0].header("Host"), deployment::legacy_host); // the URL's port 443 is implied
        // The client adds only Host and User-Agent, ahead of the request's own headers. It adds
        // nothing else, and Cookie passes through untouched.
        EXPECT_EQ(names(log[0].headers), (std::vector<std::string> { "Host", "User-Agent", "Accept", "Cookie" }));
        EXPECT_EQ(log[0].header("User-Agent"), "KavrionDesktop/0.7.6");
        EXPECT_EQ(log[0].header("Cookie"), "kavrion_session=abc");
    }

    TEST_F(HttpsClientTest, PostsTheBodyAsItIsWithoutWaitingForAContinue)
    {
        HttpRequest request(HttpMethod::Post, endpoint_url(EndpointIndex::Primary, "/api/auth/login"));
        request.reply_body_limit = body_limit;
        request.headers = { { "Content-Type", "application/json" } };
        // A body of over 3000 bytes. The test expects it sent in one go with a matching
        // Content-Length, no Expect header, and no Accept header added by the client.
        request.body = R"({"email":")" + std::string(3000, 'a') + R"("})";
        static_cast<void>(reply_of(client.send(request)));

        auto const log = service.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].method, "POST");
        EXPECT_EQ(log[0].host, deployment::primary_host);
        EXPECT_EQ(log[0].body, request.body);
        EXPECT_EQ(log[0].header("Content-Length"), std::to_string(request.body.size()));
        EXPECT_EQ(log[0].header("Expect"), std::nullopt);
        EXPECT_EQ(log[0].header("Accept"), std::nullopt);
    }

    TEST_F(HttpsClientTest, HandsBackEveryStatusWithRepeatedHeadersInOrder)
    {
        service.route("GET", "/api/redirect",
            { .status = 302,
                .headers = { { "Location", "/api/elsewhere" }, { "Set-Cookie", "a=1" }, { "X-Other", "x" },
                    { "Set-Cookie", "b=2" } },
                .body = "moved" });
        // A 302 comes back as an ordinary reply. Its URL is the one requested, and only one
        // request is logged.
        auto const sent = client.send(get("/api/redirect"));
        auto const& reply = reply_of(sent);

        EXPECT_EQ(reply.status, 302);
        EXPECT_EQ(reply.url.href(), endpoint_url(EndpointIndex::Legacy, "/api/redirect").href());
        // Both Set-Cookie values survive, in order, despite another header between them.
        std::vector<std::string> cookies;
        for (auto const& header : reply.headers) {
            if (header.name == "Set-Cookie")
                cookies.push_back(header.value);
        }
        EXPECT_EQ(cookies, (std::vector<std::string> { "a=1", "b=2" }));
        EXPECT_EQ(reply.content_length, 5u);
        EXPECT_EQ(reply.body.bytes.view(), "moved");
        EXPECT_EQ(service.requests().size(), 1u); // the redirect was not followed
    }

    TEST_F(HttpsClientTest, BodiesEndAtTheLimitOrWhereTheConnectionBroke)
    {
        struct Case {
            char const* name;
            ScriptedReply reply;
            BodyOutcome outcome;
            std::string_view received; // what was kept, when it was not too large
        };
        std::string const ten = "0123456789";
        // The limit is 10 bytes. Exactly 10 is complete, whether declared or read until close. An
        // eleventh byte, declared or received, makes the body TooLarge, and then the kept bytes
        // are not checked. A break after 4 bytes is Failed and keeps those 4.
        Case const cases[] = {
            { "exactly the limit", { .body = ten }, BodyOutcome::Complete, ten },
            { "declared beyond the limit", { .body = ten + "!" }, BodyOutcome::TooLarge, "" },
            { "received beyond the limit", { .body = ten + "!", .close_delimited = true }, BodyOutcome::TooLarge, "" },
            { "until the connection closes", { .body = ten, .close_delimited = true }, BodyOutcome::Complete, ten },
            { "broken mid-body", { .body = ten, .close_after = 4 }, BodyOutcome::Failed, "0123" },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            service.route("GET", "/api/body", c.reply);
            auto request = get("/api/body");
            request.reply_body_limit = ten.size();
            auto const sent = client.send(request);
            auto const& reply = reply_of(sent);
            EXPECT_EQ(reply.body.outcome, c.outcome);
            if (c.outcome != BodyOutcome::TooLarge) {
                EXPECT_EQ(reply.body.bytes.view(), c.received);
            }
        }
    }

    TEST_F(HttpsClientTest, TimeoutsAreToldApartFromOtherFailures)
    {
        service.route("GET", "/api/slow", { .delay_ms = 5000 });
        auto request = get("/api/slow");
        // A 200ms timeout against a 5000ms delay before the headers makes the whole exchange a
        // TimedOut failure.
        request.timeout = 200ms;
        auto const sent = client.send(request);
        ASSERT_TRUE(std::holds_alternative<TransportFailure>(sent));
        EXPECT_EQ(std::get<TransportFailure>(sent), TransportFailure::TimedOut);

        // A timeout after the headers fails the body, not the exchange.
        service.route("GET", "/api/slow-body", { .body = "late", .body_delay_ms = 30'000 });
        auto late = get("/api/slow-body");
        late.timeout = 1500ms; // time enough for the headers even on a loaded machine
        auto const partial = client.send(late);
        // The headers arrived, so a reply is returned and only its body is marked Failed.
        EXPECT_EQ(reply_of(partial).body.outcome, BodyOutcome::Failed);

        auto const refused = HttpsClient::create(
            { .test_network = TestNetwork { service.ca_file(), testing::unused_loopback_port() } });
        // Nothing listens on that port, so the failure is Unreachable, not TimedOut.
        auto const unreachable = refused->send(get("/api/account"));
        ASSERT_TRUE(std::holds_alternative<TransportFailure>(unreachable));
        EXPECT_EQ(std::get<TransportFailure>(unreachable), TransportFailure::Unreachable);
    }

    TEST_F(HttpsClientTest, ChecksTheCertificateAndTheHostName)
    {
        // The service's certificate names only the official hosts.
        HttpRequest other(HttpMethod::Get, parse_url("https://other.example/api/account").value());
        other.reply_body_limit = body_limit;
        // The host name fails verification, so nothing is exchanged.
        EXPECT_EQ(std::get<TransportFailure>(client.send(other)), TransportFailure::Unreachable);

        // Trusts only the system CA bundle instead of the service's test CA, so the service's
        // certificate is rejected.
        auto const untrusting = HttpsClient::create(
            { .test_network = TestNetwork { "/etc/ssl/certs/ca-certificates.crt", service.port() } });
        EXPECT_EQ(std::get<TransportFailure>(untrusting->send(get("/api/account"))), TransportFailure::Unreachable);
    }

    TEST_F(HttpsClientTest, SendsNothingButHttps)
    {
        HttpRequest plain(
            HttpMethod::Get, parse_url("http://" + std::string(deployment::legacy_host) + "/api").value());
        // Plain http is refused before any connection is made.
        EXPECT_EQ(std::get<TransportFailure>(client.send(plain)), TransportFailure::Unreachable);

        auto bad_header = get("/api/account");
        // A header value with CR LF inside is refused rather than split into an extra header.
        bad_header.headers = { { "Cookie", "a=1\r\nX-Injected: 1" } };
        EXPECT_EQ(std::get<TransportFailure>(client.send(bad_header)), TransportFailure::Unreachable);
        // Neither refused request reached the service.
        EXPECT_TRUE(service.requests().empty());
    }

}
}
