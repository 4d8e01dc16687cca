/*
 * Tests the update rules directly, with no app. It covers whether an updater settings section is
 * trusted, which download URLs are trusted, when a redirect may be followed, how Unicode white
 * space is trimmed, and whether an offered semantic version ranks above the current one. Each test
 * runs a table of cases under SCOPED_TRACE, so a failure names its case.
 */
#include "client_update/update_trust.h"
#include "client_update/update_version.h"
#include "config/updater_settings.h"
#include "records/utf8.h"
#include "site/deployment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kavrion::client_update {
namespace {

    // This is the only endpoint string the trust check accepts.
    std::string const endpoint = config::update_endpoint(deployment::primary_host);
    constexpr std::string_view key = "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWdu";

    // The pubkey defaults to the constant, so each case changes only the field it tests.
    records::JsonValue section(records::JsonValue endpoints, records::JsonValue pubkey = std::string(key))
    {
        return { { "endpoints", std::move(endpoints) }, { "pubkey", std::move(pubkey) },
            { "windows", { { "installMode", "passive" } } } };
    }

    // The section has one trusted endpoint, with the insecure-transport switch set to the given
    // value.
    records::JsonValue with_switch(records::JsonValue value)
    {
        auto updater = section(records::JsonValue::array({ endpoint }));
        updater["dangerousInsecureTransportProtocol"] = std::move(value);
        return updater;
    }

    TEST(UpdaterConfigTrust, OnlyTheOfficialEndpointAndAKeyAreTrusted)
    {
        using records::JsonValue;
        // Trust needs exactly one endpoint, given as a list and equal byte for byte to the
        // official one, so a trailing slash, a query or an upper-case host all fail. It also needs
        // a pubkey text that is not only white space. The insecure-transport switch causes a
        // refusal only as the boolean true.
        struct Case {
            char const* name;
            JsonValue updater;
            bool trusted;
        } const cases[] = {
            { "the build's own settings",
                records::parse_json_value(
                    config::updater_settings_json(config::make_updater_settings(deployment::primary_host, key)))
                    .value(),
                true },
            { "no section", JsonValue(), false },
            { "the endpoint twice", section(JsonValue::array({ endpoint, endpoint })), false },
            { "the endpoint and another", section(JsonValue::array({ endpoint, "https://example.org/u" })), false },
            { "no endpoint", section(JsonValue::array()), false },
            { "a trailing slash", section(JsonValue::array({ endpoint + "/" })), false },
            { "a query", section(JsonValue::array({ endpoint + "?a=1" })), false },
            { "an upper-case host", section(JsonValue::array({ "https://APP.kavrion.example/api/desktop-update" })),
                false },
            { "the endpoint not in a list", section(endpoint), false },
            { "a key of spaces and line breaks", section(JsonValue::array({ endpoint }), " \n\r\n\u3000 "), false },
            { "a key that is no text", section(JsonValue::array({ endpoint }), 5), false },
            { "insecure transport off", with_switch(false), true },
            { "insecure transport on", with_switch(true), false },
            { "insecure transport as text", with_switch("true"), true },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(is_updater_config_trusted(c.updater), c.trusted);
        }
    }

    TEST(UpdateUrlTrust, OnlyPlainHttpsOnTheOfficialHosts)
    {
        // Trusted URLs use https on the primary, legacy or primary media host exactly, with no
        // port other than an explicit 443. A query is allowed; user info, a fragment, a subdomain,
        // plain http and the partner media host are refused.
        struct Case {
            std::string url;
            bool trusted;
        } const cases[] = {
            { "https://" + std::string(deployment::primary_host) + "/d/k.AppImage", true },
            { "https://" + std::string(deployment::legacy_host) + "/d/k.AppImage", true },
            { "https://" + std::string(deployment::primary_media_host) + "/d/k.AppImage", true },
            { "https://" + std::string(deployment::primary_host) + ":443/d/k.AppImage", true },
            { "https://" + std::string(deployment::primary_host) + "/d/k.AppImage?token=1", true },
            { "https://" + std::string(deployment::primary_host) + ":8443/d/k.AppImage", false },
            { "http://" + std::string(deployment::primary_host) + "/d/k.AppImage", false },
            { "https://user@" + std::string(deployment::primary_host) + "/d/k.AppImage", false },
            { "https://:secret@" + std::string(deployment::primary_host) + "/d/k.AppImage", false },
            { "https://" + std::string(deployment::primary_host) + "/d/k.AppImage#part", false },
            { "https://cdn." + std::string(deployment::primary_host) + "/d/k.AppImage", false },
            { "https://" + std::string(deployment::partner_media_host) + "/d/k.AppImage", false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.url);
            EXPECT_EQ(is_trusted_update_url(parse_url(c.url).value()), c.trusted);
        }
    }

    TEST(UpdateRedirects, FollowedToOfficialHostsWhileTheChainIsShort)
    {
        auto const official = parse_url("https://" + std::string(deployment::legacy_host) + "/u").value();
        auto const foreign = parse_url("https://example.org/u").value();
        // A chain holding redirect_limit entries still allows one more official hop, and a foreign
        // target is refused. Once the chain holds redirect_limit + 1 entries, even an official hop
        // is refused.
        std::vector<Url> chain(redirect_limit, official);
        EXPECT_TRUE(check_update_redirect(official, chain));
        EXPECT_EQ(check_update_redirect(foreign, chain).error().text(), redirect_rejected_text);
        chain.push_back(official);
        EXPECT_EQ(check_update_redirect(official, chain).error().text(), redirect_rejected_text);

        // The default client allows only https and defers to the same redirect rule; a one-entry
        // chain to the official host is allowed.
        auto const policy = configure_update_client({});
        EXPECT_TRUE(policy.https_only);
        EXPECT_TRUE(policy.redirect(official, std::span(chain).first(1)));
    }

    TEST(UpdateWhiteSpace, TrimsUnicodeWhiteSpaceAtBothEndsOnly)
    {
        using records::trim_unicode_white_space;
        // The leading no-break space, tab and space are removed, as are the trailing paragraph
        // separator and newline. The ideographic space inside the text is kept.
        EXPECT_EQ(trim_unicode_white_space("\u00a0\t sig \u3000x\u2029\n"), "sig \u3000x");
        EXPECT_EQ(trim_unicode_white_space(" \u200b "), "\u200b"); // a zero-width space is no white space
        // A byte that is not valid UTF-8 stays in place, while the space after it is trimmed.
        EXPECT_EQ(trim_unicode_white_space("\xff "), "\xff");
    }

    TEST(UpdateVersionOrder, OffersOnlyWhatRanksAboveTheCurrentVersion)
    {
        // Core and pre-release parts rank by semantic versioning, so a pre-release of the current
        // version ranks below it and rc ranks above beta. Build metadata also counts: a version
        // with it ranks above the same one without. Numeric identifiers compare by value, then
        // more leading zeros rank higher, so +9 loses to +0010. Alphanumeric identifiers rank
        // above numeric ones, and a longer list ranks above its prefix.
        struct Case {
            char const* offered;
            char const* current;
            bool offers;
        } const cases[] = {
            { "0.7.6-beta.2", "0.7.6", false },
            { "0.8.0-rc.1", "0.7.6", true },
            { "0.7.10", "0.7.9", true },
            { "0.7.6", "0.7.6", false },
            { "0.7.5", "0.7.6", false },
            { "1.0.0-alpha.1", "1.0.0-alpha", true },
            { "1.0.0-alpha.beta", "1.0.0-alpha.1", true },
            { "1.0.0-beta.11", "1.0.0-beta.2", true },
            { "1.0.0-rc.1", "1.0.0-beta.11", true },
            { "0.7.6+2", "0.7.6", true },
            { "0.7.6", "0.7.6+2", false },
            { "0.7.6+10", "0.7.6+9", true },
            { "0.7.6+010", "0.7.6+10", true }, // more leading zeros rank higher
            { "0.7.6+10", "0.7.6+010", false },
            { "0.7.6+9", "0.7.6+0010", false },
            { "0.7.6+a", "0.7.6+99", true },
            { "0.7.6+b.1", "0.7.6+b", true },
            { "0.7.6+b", "0.7.6+b.1", false },
            { "0.7.6+b.10.a", "0.7.6+b.9.z", true },
            { "0.7.6+2", "0.7.6+2", false },
            { "0.7.6-rc.1+9", "0.7.6", false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(std::string(c.offered) + " over " + c.current);
            auto const offered = config::parse_semantic_version(c.offered).value();
            auto const current = config::parse_semantic_version(c.current).value();
            // The current version is the first argument and the offer the second; true means the
            // offer is made.
            EXPECT_EQ(compare_update_version(current, offered), c.offers);
        }
    }

}
}
