/*
 * Tests the lineup fetch against a fake service scripted separately for the primary host and the
 * legacy secondary host. Each test starts from a reset service and a client built with an empty
 * panel callback, and calls the fetch directly with a freshly subscribed cancel watcher. Cases
 * cover the headers sent, which failures pass on to the secondary and which end at the primary,
 * the body size cap with and without a declared length, and a cancel that leaves later fetches
 * working.
 */
#include "fake_service/fake_service.h"
#include "mini_public_data/public_data.h"
#include "mini_public_data/public_fetch.h"
#include "mini_public_data/service_hosts.h"
#include "site/deployment.h"

#include <future>
#include <gtest/gtest.h>

namespace kavrion::mini_public_data {
namespace {

    using testing::FakeService;
    using testing::json_reply;
    using testing::ScriptedReply;

    std::string const primary(deployment::primary_host);
    std::string const secondary(deployment::legacy_host);
    constexpr std::string_view path = "/api/lineups/7";

    ScriptedReply hang_up() { return { .hang_up = true }; }
    ScriptedReply status(int code)
    {
        // The Location header points to another host. In the "302 twice" case only the primary and
        // the secondary are asked, so the redirect is reported as a failure and not followed.
        return { .status = code, .headers = { { "Location", "https://elsewhere.example/" } } };
    }
    ScriptedReply typed(std::string type, std::string body = "{}")
    {
        return { .status = 200, .headers = { { "Content-Type", std::move(type) } }, .body = std::move(body) };
    }

    // A JSON string of exactly size bytes, quotes included.
    std::string json_text_of_size(std::size_t size) { return "\"" + std::string(size - 2, 'a') + "\""; }

    struct PublicFetchTest : ::testing::Test {
        FakeService& service = FakeService::shared();
        std::shared_ptr<PublicData> data = build_public_data_client({}).value();

        void SetUp() override { service.reset(); }

        Result<records::JsonValue> fetch(std::string_view asked = path)
        {
            // A new watcher is subscribed on each call. The last test relies on a fetch made after
            // a cancel still succeeding.
            return fetch_public_lineup_json(*data->client, asked, subscribe_public_cancel(*data));
        }

        std::vector<std::string> hosts_asked()
        {
            std::vector<std::string> hosts;
            for (auto const& request : service.requests())
                hosts.push_back(request.host);
            return hosts;
        }
    };

    TEST_F(PublicFetchTest, AsksThePrimaryWithItsOwnHeadersAndNoCookie)
    {
        service.route("GET", path, json_reply(200, R"({"lineup":{"id":7}})"), primary);
        auto const value = fetch();
        ASSERT_TRUE(value) << value.error().text();
        EXPECT_EQ(value->dump(), R"({"lineup":{"id":7}})");

        auto const log = service.requests();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].host, primary);
        EXPECT_EQ(log[0].target, path);
        EXPECT_EQ(log[0].header("Accept"), "application/json");
        EXPECT_EQ(log[0].header("User-Agent"), "KavrionDesktop/0.7.6 Mini (+" + secondary_site_origin() + ")");
        // header() returns something falsy for a header that was not sent.
        EXPECT_FALSE(log[0].header("Cookie"));
    }

    // Each case scripts the primary and the secondary; the answer and the hosts asked, in order.
    TEST_F(PublicFetchTest, FallsBackToTheSecondaryOnlyForFailuresThatPassOn)
    {
        struct Case {
            std::string name;
            ScriptedReply first;
            ScriptedReply second;
            std::string answer; // the JSON text, or the failure text
            std::vector<std::string> asked;
        };
        std::string const both_asked_json = R"({"from":"secondary"})";
        // An unreachable host, a 5xx, a redirect or a wrong content type passes on to the
        // secondary. A 404, a body that breaks off, or unparsable JSON ends at the primary. When
        // both hosts fail, the secondary's failure is returned ("500 then unreachable" gives the
        // unreachable text). "Application/JSON" is refused while a lowercase type with a charset
        // parameter is accepted. 200 levels of nesting count as unparsable. A bare string is
        // accepted, and its surrounding spaces are dropped by dump.
        Case const cases[] = {
            { "primary unreachable", hang_up(), json_reply(200, both_asked_json), both_asked_json,
                { primary, secondary } },
            { "404 ends at once", json_reply(404, "{}"), json_reply(200, "{}"), std::string(not_found_text),
                { primary } },
            { "500 then unreachable", status(500), hang_up(), std::string(unreachable_text), { primary, secondary } },
            { "302 twice", status(302), status(302), "点位服务暂时不可用（302）", { primary, secondary } },
            { "text/plain twice", typed("text/plain"), typed("text/plain"), std::string(wrong_content_type_text),
                { primary, secondary } },
            { "no content type", ScriptedReply { .body = "{}" }, typed("text/json"),
                std::string(wrong_content_type_text), { primary, secondary } },
            { "upper-case JSON type", typed("Application/JSON"), typed("application/json; charset=utf-8", "[1]"), "[1]",
                { primary, secondary } },
            { "broken body ends at once",
                ScriptedReply { .headers = { { "Content-Type", "application/json" } },
                    .body = R"({"lineup":{"id":7}})",
                    .close_after = 5 },
                json_reply(200, "{}"), std::string(broken_body_text), { primary } },
            { "unparsable ends at once", json_reply(200, "{"), json_reply(200, "{}"), std::string(unparsable_text),
                { primary } },
            { "200 nested arrays", json_reply(200, std::string(200, '[') + std::string(200, ']')),
                json_reply(200, "{}"), std::string(unparsable_text), { primary } },
            { "a bare string", json_reply(200, R"( "just text" )"), json_reply(200, "{}"), R"("just text")",
                { primary } },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // The reset inside the loop stops one case's routes and logged requests from leaking
            // into the next.
            service.reset();
            service.route("GET", path, c.first, primary);
            service.route("GET", path, c.second, secondary);
            auto const value = fetch();
            EXPECT_EQ(value ? value->dump() : value.error().text(), c.answer);
            EXPECT_EQ(hosts_asked(), c.asked);
        }
    }

    TEST_F(PublicFetchTest, ReadsBodiesUpToTheCapAndRefusesOneByteMore)
    {
        struct Case {
            std::string name;
            std::size_t size;
            bool declared;
            bool accepted;
        };
        Case const cases[] = {
            { "exactly the cap", public_body_limit, true, true },
            { "one more, declared", public_body_limit + 1, true, false },
            { "one more, undeclared", public_body_limit + 1, false, false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            service.reset();
            // The body is one JSON string of c.size bytes, so an accepted value holds c.size − 2
            // characters.
            auto reply = json_reply(200, json_text_of_size(c.size));
            // A close-delimited reply carries no declared length, so the cap must also hold while
            // the body is being read.
            reply.close_delimited = !c.declared;
            service.route("GET", path, reply, primary);
            service.route("GET", path, json_reply(200, "{}"), secondary);
            auto const value = fetch();
            if (c.accepted) {
                ASSERT_TRUE(value) << value.error().text();
                EXPECT_EQ(value->get_ref<std::string const&>().size(), c.size - 2);
            } else {
                ASSERT_FALSE(value);
                EXPECT_EQ(value.error().text(), too_large_text);
            }
            // A too-large body ends at the primary with no fallback.
            EXPECT_EQ(hosts_asked(), std::vector { primary });
        }
    }

    TEST_F(PublicFetchTest, ADeclaredLengthOverTheCapIsRefusedBeforeTheContentType)
    {
        // The reply has no content type but declares a length one byte over the cap. It fails as
        // too large, not as a wrong type, so the length is checked first.
        service.route("GET", path, ScriptedReply { .body = "{}", .content_length = public_body_limit + 1 }, primary);
        auto const value = fetch();
        ASSERT_FALSE(value);
        EXPECT_EQ(value.error().text(), too_large_text);
    }

    TEST_F(PublicFetchTest, ACancelEndsASlowFetchAtOnceAndSparesTheNextOne)
    {
        auto slow = json_reply(200, "{}");
        slow.body_delay_ms = 900;
        service.route("GET", path, slow);
        // The watcher is subscribed before the fetch starts, so the later signal reaches this
        // fetch.
        auto const watcher = subscribe_public_cancel(*data);
        auto running = std::async(std::launch::async, [&] {
            return race_fetch_with_cancel<Result<records::JsonValue>>(
                [&](tasks::ChangeCounter::Watcher const& cancel) {
                    return fetch_public_lineup_json(*data->client, path, cancel);
                },
                watcher);
        });
        while (service.requests().empty())
            std::this_thread::yield();
        signal_public_cancel(*data);
        // The body is held back 900 ms, so this failure comes from the cancel and not from the
        // reply.
        EXPECT_FALSE(running.get()); // cancelled, long before the body was due to arrive

        // This route replaces the slow one, and the next fetch uses a fresh watcher, so the
        // earlier cancel does not touch it.
        service.route("GET", path, json_reply(200, "[]"));
        auto const next = fetch();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->dump(), "[]");
    }

}
}
