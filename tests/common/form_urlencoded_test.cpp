#include "common/form_urlencoded.h"

#include <gtest/gtest.h>

using namespace kavrion;

TEST(ParseFormUrlencoded, SplitsAndDecodesPairsInOrder)
{
    struct Case {
        char const* name;
        char const* input;
        std::vector<FormPair> pairs;
    };
    Case const cases[] = {
        { "two pairs", "a=1&b=2", { { "a", "1" }, { "b", "2" } } },
        { "repeated name kept", "a=1&a=2", { { "a", "1" }, { "a", "2" } } },
        { "empty pieces skipped", "&&a=1&&", { { "a", "1" } } },
        { "no equals sign", "flag", { { "flag", "" } } },
        { "empty name", "=x", { { "", "x" } } },
        { "split at first equals", "a=b=c", { { "a", "b=c" } } },
        { "plus is a space", "a+b=c+d", { { "a b", "c d" } } },
        { "escaped plus is a plus", "a=%2B%20", { { "a", "+ " } } },
        { "escapes decoded", "return%54o=%2Fmaps%3Fx%3D1", { { "returnTo", "/maps?x=1" } } },
        { "broken escapes kept", "a=%zz%2", { { "a", "%zz%2" } } },
        { "leading question mark kept", "?a=1", { { "?a", "1" } } },
        { "UTF-8 decoded", "a=%E4%B8%AD", { { "a", "\xe4\xb8\xad" } } },
        { "ill-formed UTF-8 replaced", "a=%ff%E4%B8", { { "a", "\xef\xbf\xbd\xef\xbf\xbd" } } },
        { "control bytes kept", "a=%00%0a", { { "a", std::string("\0\n", 2) } } },
        { "nothing", "", {} },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse_form_urlencoded(c.input), c.pairs);
    }
}
