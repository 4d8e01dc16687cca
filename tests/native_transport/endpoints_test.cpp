/*
 * Tests the pure checks behind the endpoints, with no network: which URLs are official for an
 * endpoint, moving a URL to another endpoint, recognising a redirect to an endpoint's root,
 * spotting a JSON content type, and accepting a probe reply. Case tables write hosts as
 * placeholders that with_hosts fills in. The expectations therefore hold for whatever host names
 * the build configures.
 */
#include "native_transport/endpoint_selection.h"
#include "native_transport/endpoints.h"
#include "native_transport/json_content_type.h"
#include "native_transport/official_hosts.h"

#include <cctype>
#include <gtest/gtest.h>

namespace kavrion::native_transport {
namespace {

    using testing::with_hosts;

    // Expects every case URL to parse; the unparseable Location case is passed as a string and
    // never goes through here.
    Url url(std::string_view text) { return parse_url(with_hosts(text)).value(); }

    constexpr auto primary = EndpointIndex::Primary;
    constexpr auto legacy = EndpointIndex::Legacy;

    TEST(OfficialApiUrl, OnlyHttpsOnTheEndpointsOwnHostAndPort)
    {
        struct Case {
            char const* name;
            char const* url;
            bool primary;
            bool legacy;
        };
        // An official URL must use https and the endpoint's own host, with port 443 written or
        // implied. It must have no user name, no password and no fragment, not even an empty one.
        // A query is allowed. A www or other sub-domain does not match.
        Case const cases[] = {
            { "primary", "https://{primary}/api/account?x=1", true, false },
            { "legacy", "https://{legacy}/api/account", false, true },
            { "written port 443", "https://{primary}:443/api", true, false },
            { "other port", "https://{primary}:8443/api", false, false },
            { "plain http", "http://{primary}/api", false, false },
            { "user name", "https://user@{primary}/api", false, false },
            { "password", "https://:secret@{primary}/api", false, false },
            { "fragment", "https://{primary}/api#top", false, false },
            { "empty fragment", "https://{primary}/api#", false, false },
            { "www form", "https://www.{legacy}/api", false, false },
            { "sub-domain", "https://x.{primary}/api", false, false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(is_official_api_url(primary, url(c.url)), c.primary);
            EXPECT_EQ(is_official_api_url(legacy, url(c.url)), c.legacy);
        }
        // Upper-cases the configured host to show that host matching ignores case.
        std::string upper(deployment::primary_host);
        for (auto& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_TRUE(is_official_api_url(primary, url("https://" + upper + "/api")));
    }

    TEST(RetargetApiUrl, MovesOnlyTheHostOfAnOfficialUrl)
    {
        // Only the host changes; the percent-encoded query comes through byte for byte.
        // Retargeting to the same endpoint returns the URL unchanged.
        EXPECT_EQ(retarget_api_url(url("https://{legacy}/api/x?q=a%20b"), primary)->href(),
            with_hosts("https://{primary}/api/x?q=a%20b"));
        EXPECT_EQ(
            retarget_api_url(url("https://{primary}/api/x"), legacy)->href(), with_hosts("https://{legacy}/api/x"));
        EXPECT_EQ(
            retarget_api_url(url("https://{legacy}/api/x"), legacy)->href(), with_hosts("https://{legacy}/api/x"));

        // Any URL that is not official for its own endpoint is refused with the same error text,
        // whichever endpoint it is aimed at.
        for (char const* refused : { "https://u@{legacy}/api", "https://{legacy}:444/api", "https://{legacy}/api#f",
                 "http://{legacy}/api", "https://other.example/api" }) {
            SCOPED_TRACE(refused);
            EXPECT_EQ(retarget_api_url(url(refused), primary).error().text(), "接口地址无效");
        }
    }

    TEST(RootRedirect, LeadsToTheRootOfTheSameEndpoint)
    {
        struct Case {
            char const* name;
            std::optional<std::string_view> location;
            bool passes;
        };
        // Resolved against /api/auth/logout, "../../.." climbs through /api/auth/ and /api/ to the
        // root and stops there, so it passes. A query may follow the root but a fragment may not.
        // Surrounding tabs are trimmed. A byte beyond ASCII is refused.
        Case const cases[] = {
            { "root path", "/", true },
            { "root with query", "/?signed-out=1", true },
            { "absolute on the same host", "https://{legacy}/", true },
            { "relative to the request", "../../..", true },
            { "no location", std::nullopt, false },
            { "other path", "/home", false },
            { "other official host", "https://{primary}/", false },
            { "fragment", "/#x", false },
            { "not text", "/\x80", false },
            { "tabs around", "\t/\t", true },
            { "does not parse", "https://[/", false },
            { "plain http", "http://{legacy}/", false },
        };
        // The logout URL on the legacy endpoint is the base every relative Location resolves
        // against.
        auto const request = url("https://{legacy}/api/auth/logout");
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            // Left empty when the case has no Location header.
            std::optional<std::string> location;
            if (c.location)
                location = with_hosts(*c.location);
            auto const resolved = resolve_location(location, request);
            EXPECT_EQ(is_root_redirect(resolved, legacy), c.passes);
        }
    }

    TEST(JsonContentType, FirstContentTypeMustNameJson)
    {
        struct Case {
            char const* name;
            HttpHeaders headers;
            bool json;
        };
        // The first Content-Type header must name application/json, in any letter case, with
        // spaces or tabs allowed around it and anything after a semicolon ignored. A +json suffix
        // does not count. A later duplicate is ignored. A byte beyond ASCII anywhere in the value
        // refuses it.
        Case const cases[] = {
            { "plain", { { "Content-Type", "application/json" } }, true },
            { "mixed case with charset", { { "content-type", "Application/JSON; charset=utf-8" } }, true },
            { "spaces and tabs around", { { "Content-Type", " \tapplication/json\t ;x" } }, true },
            { "missing", { { "Content-Length", "2" } }, false },
            { "empty", { { "Content-Type", "" } }, false },
            { "html", { { "Content-Type", "text/html" } }, false },
            { "json suffix", { { "Content-Type", "application/problem+json" } }, false },
            { "only the first counts", { { "Content-Type", "text/plain" }, { "Content-Type", "application/json" } },
                false },
            { "byte beyond ASCII", { { "Content-Type", "application/json; x=\xC3\xA9" } }, false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(has_json_content_type(c.headers), c.json);
        }
    }

    TEST(ProbeReply, ProvesAWorkingApiOnlyInItsOneShape)
    {
        HttpHeaders const json_type { { "Content-Type", "application/json" } };
        struct Case {
            char const* name;
            std::uint16_t status;
            char const* url;
            std::string body;
            bool passes;
        };
        // A probe reply passes only if the status is 200 and the URL is exactly the primary's
        // probe path with no query, not even a bare "?". The body must be a JSON object whose user
        // member is null; other members are allowed. It may be at most 8192 bytes: 13 + 8179
        // passes, 13 + 8180 fails.
        Case const cases[] = {
            { "signed-out answer", 200, "https://{primary}/api/account", R"({"user":null})", true },
            { "more members", 200, "https://{primary}/api/account", R"({"ok":1,"user":null})", true },
            { "8192 bytes", 200, "https://{primary}/api/account", R"({"user":null})" + std::string(8179, ' '), true },
            { "8193 bytes", 200, "https://{primary}/api/account", R"({"user":null})" + std::string(8180, ' '), false },
            { "signed-in answer", 200, "https://{primary}/api/account", R"({"user":{"id":1}})", false },
            { "no user", 200, "https://{primary}/api/account", "{}", false },
            { "array", 200, "https://{primary}/api/account", "[]", false },
            { "not JSON", 200, "https://{primary}/api/account", "<html>", false },
            { "created", 201, "https://{primary}/api/account", R"({"user":null})", false },
            { "other endpoint", 200, "https://{legacy}/api/account", R"({"user":null})", false },
            { "other path", 200, "https://{primary}/api/account/", R"({"user":null})", false },
            { "bare query", 200, "https://{primary}/api/account?", R"({"user":null})", false },
            { "query", 200, "https://{primary}/api/account?a=1", R"({"user":null})", false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(is_valid_probe_reply(c.status, url(c.url), primary, json_type, c.body), c.passes);
        }
        // The same good body with no headers fails, because the JSON content type is required too.
        EXPECT_FALSE(is_valid_probe_reply(200, url("https://{primary}/api/account"), primary, {}, R"({"user":null})"));
    }

}
}
