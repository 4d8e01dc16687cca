/*
 * Checks the responses app_scheme_handler builds. A found asset gives status 200 with its content
 * type, a non-empty body, and a Content-Security-Policy header only for pages. A table without a
 * root page gives a bare 500 with no body or headers.
 */
#include "assets/fixture_asset_table.h"
#include "assets/scheme_handler.h"
#include "config/security_policy.h"

#include <gtest/gtest.h>

namespace kavrion::assets {
namespace {

    TEST(SchemeHandler, AnswersWithTheContentTypeAndAPagesPolicy)
    {
        auto const serve = app_scheme_handler(testing::fixture_asset_table(), config::security_policy());
        struct Case {
            char const* path;
            char const* content_type;
            bool policy;
        };
        Case const cases[] = {
            { "/mini/", "text/html", true },
            { "/styles.css", "text/css", false },
            { "/assets/logo.png", "image/png", false },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.path);
            auto const response = serve(c.path);
            EXPECT_EQ(response.status, 200);
            EXPECT_EQ(response.content_type, c.content_type);
            EXPECT_FALSE(response.body.empty());
            ASSERT_EQ(response.headers.size(), c.policy ? 1u : 0u);
            if (c.policy) {
                EXPECT_EQ(response.headers[0].first, "Content-Security-Policy");
                EXPECT_TRUE(response.headers[0].second.starts_with("default-src 'self'; script-src 'self' 'nonce-"));
            }
        }
    }

    TEST(SchemeHandler, ATableWithoutARootPageAnswers500)
    {
        // A value-initialised table has no entries, so even the fallback to the root page finds
        // nothing.
        auto const response = app_scheme_handler({}, config::security_policy())("/");
        EXPECT_EQ(response.status, 500);
        EXPECT_TRUE(response.body.empty());
        EXPECT_TRUE(response.headers.empty());
    }

}
}
