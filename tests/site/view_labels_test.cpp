/*
 * Checks that workspace_label accepts ids of 1 to 40 ASCII letters, digits and hyphens, prefixing
 * them with "workspace-", and refuses every other id with one failure text.
 */
#include "site/view_labels.h"

#include <gtest/gtest.h>

using namespace kavrion::site;

TEST(WorkspaceLabel, TakesOneToFortyBytesOfLettersDigitsAndHyphens)
{
    struct Case {
        char const* name;
        std::string id;
        bool accepted;
    };
    // The ä in "full-mäps" is two bytes in UTF-8 and is refused as non-ASCII; the 40 and 41 letter
    // cases pin the limit.
    Case const cases[] = {
        { "a full workspace", "full-maps", true },
        { "any id of the alphabet", "Tools-2", true },
        { "40 letters", std::string(40, 'a'), true },
        { "41 letters", std::string(41, 'a'), false },
        { "empty", "", false },
        { "underscore", "site::full_maps", false },
        { "space", "full maps", false },
        { "non-ASCII letter", "full-mäps", false },
        { "path", "full-maps/../x", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const label = workspace_label(c.id);
        ASSERT_EQ(label.ok(), c.accepted);
        if (c.accepted)
            EXPECT_EQ(*label, "workspace-" + c.id);
        else
            EXPECT_EQ(label.error().text(), "工作区编号无效");
    }
}
