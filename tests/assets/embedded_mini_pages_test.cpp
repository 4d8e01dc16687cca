// The assistant's pages as the client packs them: built by the page project, packed with the rest of
// the front end and served under the application's origin with the page policy.

#include "assets/embedded_asset_table.h"
#include "assets/serve_app_asset.h"
#include "config/security_policy.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>
#include <sodium.h>

namespace kavrion::assets {
namespace {

    // Uses the table compiled into the program and the shipped policy rather than the test
    // fixture, so the checks below pin the pages as really packed.
    std::optional<ServedAsset> serve(std::string_view request)
    {
        return serve_app_asset(embedded_asset_table(), config::security_policy(), request);
    }

    std::string sha256_hex(std::string_view bytes)
    {
        // sodium_bin2hex writes lowercase hex plus a terminating NUL, hence a buffer of twice the
        // digest length plus one; the returned pointer is copied into the string.
        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256(digest, reinterpret_cast<unsigned char const*>(bytes.data()), bytes.size());
        char hex[crypto_hash_sha256_BYTES * 2 + 1];
        return sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    }

    TEST(EmbeddedMiniPages, ThePageLoadsItsOneScriptAndStyleSheetAndItsStyleCarriesThePolicysNonce)
    {
        // The request has no leading slash and carries a query; the returned path shows both were
        // normalised away.
        auto const page = serve("mini/index.html?window=ball");
        ASSERT_TRUE(page && page->content_security_policy);
        EXPECT_EQ(page->path, "/mini/index.html");
        EXPECT_EQ(page->content_type, "text/html");
        EXPECT_NE(page->bytes.find("<title>Kavrion · 点位速查</title>"), std::string::npos);
        EXPECT_NE(
            page->bytes.find(R"(<script type="module" crossorigin src="/mini/assets/mini.js">)"), std::string::npos);
        EXPECT_NE(page->bytes.find(R"(href="/mini/assets/mini.css")"), std::string::npos);
        // An inline script would open with a bare "<script>" tag; the page's only script is the
        // external module found above.
        EXPECT_EQ(page->bytes.find("<script>"), std::string::npos) << "no inline script";

        std::smatch nonce;
        // The nonce is digits only; the same value must appear as a 'nonce-' source in this
        // response's header, or a browser would refuse the style.
        ASSERT_TRUE(std::regex_search(page->bytes, nonce, std::regex(R"re(<style nonce="([0-9]+)">)re")));
        EXPECT_NE(page->content_security_policy->find("'nonce-" + nonce[1].str() + "'"), std::string::npos);

        auto const script = serve("/mini/assets/mini.js");
        auto const sheet = serve("/mini/assets/mini.css");
        ASSERT_TRUE(script && sheet);
        EXPECT_EQ(script->content_type, "text/javascript");
        EXPECT_EQ(sheet->content_type, "text/css");
    }

    TEST(EmbeddedMiniPages, TheBuildRecordNamesTheServedFiles)
    {
        auto const record = serve("/mini/build-source.json");
        ASSERT_TRUE(record);
        // parse throws on malformed JSON, which fails the test.
        auto const json = nlohmann::json::parse(record->bytes);
        EXPECT_EQ(json.at("source"), "desktop-mini/dist");
        std::vector<std::string> files;
        for (auto const& file : json.at("files")) {
            std::string const name = file.at("file");
            files.push_back(name);
            SCOPED_TRACE(name);
            // Pages gain their nonce attributes when packed; the rest is served as built.
            if (name == "index.html")
                continue;
            // Every other listed file must be served under its listed name, with the recorded size
            // and SHA-256 hex of the served bytes.
            auto const served = serve("/mini/" + name);
            ASSERT_TRUE(served);
            EXPECT_EQ(served->path, "/mini/" + name);
            EXPECT_EQ(file.at("bytes"), served->bytes.size());
            EXPECT_EQ(file.at("sha256"), sha256_hex(served->bytes));
        }
        // The whole vector is compared, so the record must list exactly these files in this order.
        EXPECT_EQ(files,
            (std::vector<std::string> { "assets/mini.css", "assets/mini.js", "index.html", "native-smoke.html" }));

        // The smoke page is served as built, so its title and empty body are matched directly.
        auto const smoke = serve("/mini/native-smoke.html");
        ASSERT_TRUE(smoke);
        EXPECT_NE(smoke->bytes.find("<title>Kavrion原生窗口自检</title>"), std::string::npos);
        EXPECT_NE(smoke->bytes.find("<body></body>"), std::string::npos);
    }

}
}
