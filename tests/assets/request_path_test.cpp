/*
 * Checks the two steps that turn an address into table keys. requested_asset_path drops the query
 * and fragment, the leading slash and one trailing slash, then decodes percent escapes, leaving
 * malformed ones as they are. candidate_asset_paths turns the result into the ordered list of keys
 * to try, ending with the root page.
 */
#include "assets/request_path.h"

#include <gtest/gtest.h>

namespace kavrion::assets {
namespace {

    struct Case {
        char const* name;
        char const* request;
        char const* requested;
    };

    // The order of steps shows in these cases: the query is cut before escapes are decoded, so
    // "%3F" survives as a literal '?', and an empty result becomes "index.html".
    constexpr Case cases[] = {
        { "root", "/", "index.html" },
        { "empty", "", "index.html" },
        { "two slashes", "//", "index.html" },
        { "trailing slash", "/mini/", "mini" },
        { "only one trailing slash goes", "/mini//", "mini/" },
        { "escaped dot", "/i18n%2Ejs", "i18n.js" },
        { "lower-case escape", "/i18n%2ejs", "i18n.js" },
        { "escaped slash decodes after the trailing slash went", "/mini%2F", "mini/" },
        { "bad escape stays", "/a%zz.png", "a%zz.png" },
        { "cut escape stays", "/a%4", "a%4" },
        { "lone percent stays", "/100%", "100%" },
        { "query dropped", "mini/index.html?window=card", "mini/index.html" },
        { "escaped question mark is part of the path", "/a%3Fb", "a?b" },
        { "fragment dropped", "/index.html#top", "index.html" },
        { "only a query", "/?x=1", "index.html" },
    };

    TEST(RequestPath, NormalisesTheAddressPath)
    {
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(requested_asset_path(c.request), c.requested);
        }
    }

    TEST(RequestPath, TriesThePathThenPageAndFolderFormsThenTheRoot)
    {
        auto const candidates = candidate_asset_paths("mini");
        EXPECT_EQ(
            candidates, (std::array<std::string, 4> { "/mini", "/mini.html", "/mini/index.html", "/index.html" }));
    }

}
}
