/*
 * Exercises serve_app_asset against the fixture table and the shipped security policy. The
 * resolution table pins how each request falls back to a page form, a folder index or the root
 * page, and which responses carry a page policy. Later tests check that a page's policy is the
 * configured text plus its own hashes and fresh nonces, and that those nonces match the ones
 * written into the page. The last test checks that a script whose source file has carriage returns
 * is served with line feeds only.
 */
#include "assets/fixture_asset_table.h"
#include "assets/serve_app_asset.h"
#include "site/deployment.h"
#include "config/security_policy.h"
#include "platform/files/regular_file.h"

#include <gtest/gtest.h>
#include <regex>

namespace kavrion::assets {
namespace {

    // Both strings must match, character for character, the two entries page_csp_hashes gives for
    // the mini page; the first is also the table's only script hash.
    constexpr std::string_view script_hash = "'sha256-gNthfvKqYEMY6IDg6N1Cu0xSVAFWdTa1e+s7FZcV0Jk='";
    constexpr std::string_view inline_script_hash = "'sha256-JFziPgHadame1AAsf6Hw0T5QOH+mvIIvxDmx/7raVxo='";

    std::optional<ServedAsset> serve(std::string_view request)
    {
        return serve_app_asset(testing::fixture_asset_table(), config::security_policy(), request);
    }

    // Rebuilds the whole expected header so tests can compare it exactly; each argument is
    // appended right after the 'self' of script-src or style-src, so a non-empty one must begin
    // with a space.
    std::string configured_policy_with(std::string_view script_sources, std::string_view style_sources)
    {
        return "default-src 'self'; script-src 'self'" + std::string(script_sources)
            + "; style-src 'self' 'unsafe-inline'" + std::string(style_sources)
            + "; img-src 'self' asset: http://asset.localhost data: blob: https:; font-src 'self' data:; "
              "media-src 'self' https:; connect-src ipc: http://ipc.localhost "
            + std::string(deployment::equipment_image_origin)
            + "; frame-src 'none'; object-src 'none'; base-uri 'none'; form-action 'none'";
    }

    struct Resolution {
        char const* name;
        char const* request;
        char const* path;
        char const* content_type;
        bool page_policy;
    };

    // Unknown paths, a case mismatch and a path above the root all fall back to "/index.html"
    // instead of failing; in this table every page result carries a policy and no other result
    // does.
    constexpr Resolution resolutions[] = {
        { "root", "/", "/index.html", "text/html", true },
        { "empty path", "", "/index.html", "text/html", true },
        { "folder with slash", "/mini/", "/mini/index.html", "text/html", true },
        { "folder without slash", "/mini", "/mini/index.html", "text/html", true },
        { "page without extension", "/index", "/index.html", "text/html", true },
        { "case differs", "/Index.html", "/index.html", "text/html", true },
        { "missing image", "/assets/nope.png", "/index.html", "text/html", true },
        { "escaped dot", "/i18n%2Ejs", "/i18n.js", "text/javascript", false },
        { "query", "mini/index.html?window=card", "/mini/index.html", "text/html", true },
        { "fragment", "/styles.css#top", "/styles.css", "text/css", false },
        { "style sheet", "/styles.css", "/styles.css", "text/css", false },
        { "image", "/assets/logo.png", "/assets/logo.png", "image/png", false },
        { "path above the root", "/../index.html", "/index.html", "text/html", true },
    };

    TEST(ServeAppAsset, ResolvesRequestsWithTheirFallbacks)
    {
        for (auto const& c : resolutions) {
            SCOPED_TRACE(c.name);
            auto const served = serve(c.request);
            ASSERT_TRUE(served);
            EXPECT_EQ(served->path, c.path);
            EXPECT_EQ(served->content_type, c.content_type);
            EXPECT_EQ(served->content_security_policy.has_value(), c.page_policy);
            // A page's bytes differ from the stored ones by its fresh nonces.
            if (!c.page_policy)
                EXPECT_EQ(served->bytes, lookup_asset(testing::fixture_asset_table(), served->path).value());
            else
                EXPECT_TRUE(served->bytes.starts_with("<!doctype html>"));
        }
    }

    TEST(ServeAppAsset, RootPageCarriesTheConfiguredPolicyWithTheScriptHashes)
    {
        auto const served = serve("/");
        ASSERT_TRUE(served);
        // The root page adds only the table's script hash and no nonce, and nothing is added to
        // style-src.
        EXPECT_EQ(served->content_security_policy, configured_policy_with(" " + std::string(script_hash), ""));
    }

    struct SeenNonces {
        std::string script;
        std::string style;
    };

    // Returns the first capture group, or an empty string when nothing matches, which the callers
    // assert against.
    std::string first_match(std::string const& text, std::string const& pattern)
    {
        std::smatch match;
        if (!std::regex_search(text, match, std::regex(pattern)))
            return {};
        return match[1];
    }

    TEST(ServeAppAsset, PageNoncesAreFreshAndMatchTheHeader)
    {
        std::vector<SeenNonces> seen;
        // Two requests for the same page let the test show that each response gets nonces of its
        // own.
        for (int request = 0; request < 2; ++request) {
            auto const served = serve("/mini/index.html");
            ASSERT_TRUE(served && served->content_security_policy);
            std::string const& header = *served->content_security_policy;
            SeenNonces nonces { first_match(header, R"(script-src 'self' 'nonce-([0-9]+)')"),
                first_match(header, R"(style-src 'self' 'unsafe-inline' 'nonce-([0-9]+)')") };
            ASSERT_FALSE(nonces.script.empty());
            ASSERT_FALSE(nonces.style.empty());
            // The mini page's script-src gets its nonce, then the script hash, then the inline
            // script hash, in that order.
            EXPECT_EQ(header,
                configured_policy_with(" 'nonce-" + nonces.script + "' " + std::string(script_hash) + " "
                        + std::string(inline_script_hash),
                    " 'nonce-" + nonces.style + "'"));
            EXPECT_NE(served->bytes.find("<script type=\"module\" nonce=\"" + nonces.script + "\""), std::string::npos);
            EXPECT_NE(served->bytes.find("<style nonce=\"" + nonces.style + "\">"), std::string::npos);
            EXPECT_EQ(served->bytes.find("__KAVRION_"), std::string::npos);
            seen.push_back(nonces);
        }
        // Equal nonces on the two requests would fail here, which no single response could reveal.
        EXPECT_NE(seen[0].style, seen[1].style);
        EXPECT_NE(seen[0].script, seen[1].script);
    }

    TEST(ServeAppAsset, ScriptIsServedWithLineFeedsMatchingItsListedHash)
    {
        auto const served = serve("/i18n.js");
        ASSERT_TRUE(served);
        EXPECT_EQ(
            served->bytes, "export const greeting = \"你好\";\n\nexport function hello() {\n    return greeting;\n}\n");
        // Reads the source file directly, capped at 4096 bytes, to prove it still holds carriage
        // returns; the served text above has only line feeds, so the line ends changed when it was
        // packed.
        auto const source = files::read_file_bounded(KAVRION_ASSET_FIXTURE_DIR "/i18n.js", 4096);
        ASSERT_TRUE(source.ok());
        EXPECT_NE(source.bytes.find("\r\n"), std::string::npos) << "the fixture must keep its carriage returns";
        EXPECT_EQ(testing::fixture_asset_table().script_hashes.size(), 1u);
        EXPECT_EQ(testing::fixture_asset_table().script_hashes[0], script_hash);
    }

}
}
