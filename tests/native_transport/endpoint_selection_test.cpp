/*
 * Tests endpoint selection and native requests against a shared fake HTTPS service that logs every
 * request it receives. Each test resets the service, scripts replies for the account probe path on
 * each host, and then checks three things: which endpoint was chosen, what the table remembers,
 * and which hosts were probed and in what order. The table reads the fixture's `now` through a
 * lambda, so tests age preferences and cool-downs by adding to it instead of sleeping. Only the
 * deadline and lock tests measure real time with steady_clock.
 */
#include "fake_service/fake_service.h"
#include "native_transport/endpoint_selection.h"
#include "native_transport/native_request.h"
#include "native_transport/poisoned_lock.h"

#include <gtest/gtest.h>
#include <thread>

namespace kavrion::native_transport {
namespace {

    using namespace std::chrono_literals;
    using testing::FakeService;
    using testing::json_reply;
    using testing::ScriptedReply;
    using Order = std::array<EndpointIndex, 2>;

    constexpr auto primary = EndpointIndex::Primary;
    constexpr auto legacy = EndpointIndex::Legacy;
    // The two possible probe orders, in the same array shape that endpoint_probe_order returns, so
    // results can be compared directly.
    constexpr Order primary_first { primary, legacy };
    constexpr Order legacy_first { legacy, primary };
    // The one probe body that proves a working API: a signed-out account. It is 13 bytes, which
    // the size cases below pad out to reach the 8192-byte edge.
    std::string const signed_out = R"({"user":null})";

    // Copies the host view into a string, so it can be compared with logged request hosts and
    // stored in expected vectors.
    std::string host_of(EndpointIndex index) { return std::string(endpoint_host(index)); }

    struct Selection : ::testing::Test {
        // The service is shared across tests, so SetUp clears its routes and request log before
        // each one.
        FakeService& service = FakeService::shared();
        HttpsClient client = HttpsClient::create().value();
        // A hand-moved clock. Tests advance it with `now += ...` and the table sees the change at
        // once.
        Instant now = Instant() + 1h;
        // Captures `this`, so the table reads the fixture's current `now` on every call, not a
        // copy taken at construction.
        EndpointTable table { [this] { return now; } };

        void SetUp() override { service.reset(); }

        void answer_probe(EndpointIndex index, ScriptedReply const& reply)
        {
            // Routes the probe only for the given host, so each endpoint can be scripted on its
            // own.
            service.route("GET", "/api/account", reply, host_of(index));
        }

        // The hosts that were probed, in order.
        std::vector<std::string> probed()
        {
            // Keeps only requests whose target is exactly the probe path, so other traffic and
            // targets with a query are not counted as probes.
            std::vector<std::string> hosts;
            for (auto const& request : service.requests()) {
                if (request.target == "/api/account")
                    hosts.push_back(request.host);
            }
            return hosts;
        }
    };

    // Only the primary's reply varies here, and the legacy always answers correctly. A failing
    // primary therefore shows up as: legacy chosen and remembered, the primary cooled down so the
    // legacy goes first, and both hosts probed in the order primary then legacy.
    TEST_F(Selection, TheFirstEndpointThatPassesTheProbeIsChosen)
    {
        // Used by the hand-built replies that need a JSON type without json_reply's defaults.
        auto const json_type = testing::HeaderPairs { { "Content-Type", "application/json" } };
        struct Case {
            char const* name;
            ScriptedReply primary_reply;
            bool passes;
        };
        // Size edge: 13 + 8179 = 8192 bytes passes and 8193 fails, whether the length is declared
        // or the body runs until the connection closes. A declared 8193 fails even though the body
        // sent is short. Only status 200 passes, so 203 fails too.
        Case const cases[] = {
            { "signed-out answer", json_reply(200, signed_out), true },
            { "mixed-case type with charset",
                { .headers = { { "Content-Type", "Application/JSON; charset=UTF-8" } }, .body = signed_out }, true },
            { "8192 bytes", json_reply(200, signed_out + std::string(8192 - signed_out.size(), ' ')), true },
            { "8193 bytes", json_reply(200, signed_out + std::string(8193 - signed_out.size(), ' ')), false },
            { "8193 bytes without a declared length",
                { .headers = json_type, .body = signed_out + std::string(8180, ' '), .close_delimited = true }, false },
            { "declared length above 8192", { .headers = json_type, .body = signed_out, .content_length = 8193 },
                false },
            { "signed-in answer", json_reply(200, R"({"user":{"id":1}})"), false },
            { "no content type", { .body = signed_out }, false },
            { "html", { .headers = { { "Content-Type", "text/html" } }, .body = signed_out }, false },
            { "not JSON", json_reply(200, "{\"user\":null"), false },
            { "not 200", json_reply(203, signed_out), false },
            { "server error", json_reply(503, signed_out), false },
            { "broken mid-body", { .headers = json_type, .body = signed_out, .close_after = 5 }, false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case needs a clean log and a fresh table, or an earlier case's preference and
            // cool-down would change the order and skip probes.
            service.reset();
            EndpointTable fresh { [this] { return now; } };
            answer_probe(primary, c.primary_reply);
            answer_probe(legacy, json_reply(200, signed_out));

            auto const chosen = select_api_endpoint(fresh, client);
            ASSERT_TRUE(chosen);
            EXPECT_EQ(*chosen, c.passes ? primary : legacy);
            // A passing endpoint must also be stored as the preferred one.
            EXPECT_EQ(preferred_endpoint(fresh), *chosen);
            EXPECT_EQ(endpoint_probe_order(fresh), c.passes ? primary_first : legacy_first);
            auto const expected_probes
                = c.passes ? std::vector { host_of(primary) } : std::vector { host_of(primary), host_of(legacy) };
            EXPECT_EQ(probed(), expected_probes);
        }
    }

    // A single logged request also shows that once the primary passes, the legacy is never asked.
    TEST_F(Selection, TheProbeAsksPlainlyWithoutACookie)
    {
        answer_probe(primary, json_reply(200, signed_out));
        ASSERT_TRUE(select_api_endpoint(table, client));
        auto const log = service.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].header("Accept"), "application/json");
        EXPECT_EQ(log[0].header("Cache-Control"), "no-store");
        EXPECT_EQ(log[0].header("Cookie"), std::nullopt);
    }

    TEST_F(Selection, APassThatCannotBeRememberedFails)
    {
        answer_probe(primary, json_reply(200, signed_out));
        // The probe succeeds but the preference cannot be stored. Selection reports the usual
        // failure text and does not go on to probe the legacy.
        testing::poison(table.preferred);
        EXPECT_EQ(select_api_endpoint(table, client).error().text(), "暂时找不到可用连接，请稍后重试");
        EXPECT_EQ(probed().size(), 1u);
    }

    TEST_F(Selection, AProvenEndpointIsReusedForAMinuteWithoutAsking)
    {
        answer_probe(primary, json_reply(200, signed_out));
        EXPECT_EQ(*select_api_endpoint(table, client), primary);
        // At 59s the stored preference still answers without a probe. One more second, 60s in
        // total, expires it, and the next call probes again.
        now += 59s;
        EXPECT_EQ(*select_api_endpoint(table, client), primary);
        EXPECT_EQ(probed().size(), 1u);
        now += 1s;
        EXPECT_EQ(*select_api_endpoint(table, client), primary);
        EXPECT_EQ(probed().size(), 2u);
    }

    TEST_F(Selection, FailsWhenBothEndpointsFailAndCoolsBothDown)
    {
        // The legacy has no route, so it fails too. Both endpoints are marked at the same instant.
        answer_probe(primary, json_reply(500, "{}"));
        auto const chosen = select_api_endpoint(table, client);
        EXPECT_EQ(chosen.error().text(), "暂时找不到可用连接，请稍后重试");
        EXPECT_EQ(probed(), (std::vector { host_of(primary), host_of(legacy) }));
        // Both cool down from the same instant: on the tie the primary goes first again.
        service.reset();
        // The result is ignored because only the probe order matters. Time has not moved, so both
        // endpoints are still cooling down, yet both are probed: a cool-down only changes the
        // order, it does not skip the endpoint.
        static_cast<void>(select_api_endpoint(table, client));
        EXPECT_EQ(probed(), (std::vector { host_of(primary), host_of(legacy) }));
    }

    TEST_F(Selection, ConcurrentSelectionsShareOneProbe)
    {
        // The 200ms delay keeps the first probe in flight while the second thread starts.
        auto slow = json_reply(200, signed_out);
        slow.delay_ms = 200;
        answer_probe(primary, slow);
        // Each thread writes only its own optional. Both are read only after the joins.
        std::optional<Result<EndpointIndex>> first;
        std::optional<Result<EndpointIndex>> second;
        std::thread one([&] { first = select_api_endpoint(table, client); });
        std::thread two([&] { second = select_api_endpoint(table, client); });
        one.join();
        two.join();
        EXPECT_EQ(first->value(), primary);
        EXPECT_EQ(second->value(), primary);
        // Only one probe reached the service, yet both callers got the primary.
        EXPECT_EQ(probed().size(), 1u);
    }

    TEST_F(Selection, AStalledHostIsAbandonedAtTheDeadlineWithoutBlame)
    {
        // An empty scripted reply that stalls for 30s, far longer than either limit below.
        answer_probe(primary, { .delay_ms = 30'000 });
        auto const started = std::chrono::steady_clock::now();
        // The overall deadline (300ms) is shorter than the per-probe timeout (4s), so the
        // elapsed-time check shows the deadline is what ended the wait.
        auto const chosen = select_api_endpoint(table, client, { .probe_timeout = 4s, .deadline = 300ms });
        EXPECT_EQ(chosen.error().text(), "暂时找不到可用连接，请稍后重试");
        EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
        // Running out of time is not held against the host: it is not cooled down and nothing is
        // preferred.
        EXPECT_EQ(endpoint_probe_order(table), primary_first); // nothing was marked
        EXPECT_EQ(preferred_endpoint(table), std::nullopt);
    }

    TEST_F(Selection, TheDeadlineCountsTheWaitForTheProbeLock)
    {
        answer_probe(primary, json_reply(200, signed_out));
        // Another selection's pass holds the lock.
        auto const held = table.probe_lock.acquire_until(std::chrono::steady_clock::now() + 1s);
        ASSERT_TRUE(held);
        auto const waiting = select_api_endpoint(table, client, { .probe_timeout = 4s, .deadline = 100ms });
        EXPECT_EQ(waiting.error().text(), "暂时找不到可用连接，请稍后重试");
        // The wait for the lock used up the 100ms deadline, so no probe was sent.
        EXPECT_TRUE(probed().empty());
    }

    using NativeRequest = Selection;

    // Reuses the Selection fixture under another name so these tests group separately in gtest
    // output.
    TEST_F(NativeRequest, RedirectsAndServerErrorsCoolTheEndpointDown)
    {
        struct Case {
            int status;
            bool marks;
        };
        // Success and client errors (2xx, 4xx) leave the endpoint alone. Server errors and
        // redirects (5xx, 302, 303) cool the primary down, so the legacy moves first. In every
        // case the reply itself is still returned.
        for (auto const c : { Case { 200, false }, Case { 404, false }, Case { 401, false }, Case { 503, true },
                 Case { 500, true }, Case { 302, true }, Case { 303, true } }) {
            SCOPED_TRACE(c.status);
            // A fresh table per case, so one status's cool-down cannot affect the next.
            EndpointTable fresh { [this] { return now; } };
            service.route("GET", "/api/x", json_reply(c.status, "{}"));
            HttpRequest request(HttpMethod::Get, endpoint_url(primary, "/api/x"));
            // Comfortably above the two-byte body the route returns.
            request.reply_body_limit = 1024;
            auto const reply = send_native_request(fresh, client, request, primary);
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->status, c.status);
            EXPECT_EQ(endpoint_probe_order(fresh), c.marks ? legacy_first : primary_first);
        }
    }

    TEST_F(NativeRequest, TransportFailuresCoolTheEndpointDownWithTheirTexts)
    {
        service.route("GET", "/api/slow", { .delay_ms = 5000 });
        HttpRequest slow(HttpMethod::Get, endpoint_url(primary, "/api/slow"));
        // A 300ms timeout against a 5000ms delay forces the timeout path.
        slow.timeout = 300ms;
        EXPECT_EQ(send_native_request(table, client, slow, primary).error().text(), "请求超时，请检查网络后重试");
        EXPECT_EQ(endpoint_probe_order(table), legacy_first);

        auto const nobody_listens = HttpsClient::create(
            { .test_network = TestNetwork { service.ca_file(), testing::unused_loopback_port() } });
        HttpRequest request(HttpMethod::Get, endpoint_url(legacy, "/api/x"));
        // Moves the clock one second so the legacy's cool-down starts after the primary's. The
        // order then follows which endpoint cooled down earlier, not the tie rule.
        now += 1s;
        auto const refused = send_native_request(table, *nobody_listens, request, legacy);
        EXPECT_EQ(refused.error().text(), "暂时无法连接Kavrion，请检查网络或代理设置");
        // Both endpoints are now cooling down. The primary's cool-down is older, so the primary
        // goes first.
        EXPECT_EQ(endpoint_probe_order(table), primary_first);
    }

}
}
