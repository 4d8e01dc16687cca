/*
 * Checks that smoke_exit_code returns 0 only when the report is a JSON object whose "passed"
 * member is the boolean true, and 1 for false, the text "true", a missing member, text that is not
 * JSON, a top-level array, a missing file, or a folder.
 */
#include "main/smoke_report.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::TemporaryFolder;

TEST(SmokeReport, PassesOnlyOnABooleanTrue)
{
    TemporaryFolder folder;
    struct Case {
        char const* name;
        char const* contents; // nullptr: no file
        int code;
    };
    Case const cases[] = {
        { "passed", R"({"passed":true,"checks":[]})", 0 },
        { "failed", R"({"passed":false})", 1 },
        { "text true", R"({"passed":"true"})", 1 },
        { "member missing", R"({"checks":[]})", 1 },
        { "not json", "passed", 1 },
        { "array", "[true]", 1 },
        { "missing file", nullptr, 1 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const path = folder / (std::string(c.name) + ".json");
        if (c.contents)
            std::ofstream(path) << c.contents;
        EXPECT_EQ(smoke_exit_code(path), c.code);
    }
    EXPECT_EQ(smoke_exit_code(folder.path()), 1);
}
