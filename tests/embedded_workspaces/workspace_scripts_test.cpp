/*
 * Checks the id rules behind workspace view labels and the exact theme script handed to workspace
 * pages.
 */
#include "embedded_workspaces/scripts/theme_sync_script.h"
#include "embedded_workspaces/scripts/view_labels.h"

#include <gtest/gtest.h>

using namespace kavrion::embedded_workspaces;

TEST(WorkspaceLabel, TakesOneToFortyBytesOfLettersDigitsAndHyphens)
{
    struct Case {
        char const* name;
        std::string id;
        bool accepted;
    };
    // 40 bytes pass and 41 fail. A refused id gives the invalid-id text, and an accepted one gives
    // the id with "workspace-" in front.
    Case const cases[] = {
        { "a full workspace", "full-maps", true },
        { "any id of the alphabet", "Tools-2", true },
        { "40 letters", std::string(40, 'a'), true },
        { "41 letters", std::string(41, 'a'), false },
        { "empty", "", false },
        { "underscore", "full_maps", false },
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

TEST(ThemeSyncScript, StoresTheThemeSetsTheRootAndAnnouncesIt)
{
    // The storage key, the root's theme attribute and its color scheme are all set from the one
    // constant. The storage event lets listeners in the page see the change, and any exception is
    // swallowed.
    EXPECT_EQ(theme_sync_script("dark"),
        "(()=>{try{const t=\"dark\";localStorage.setItem('kavrion.theme',t);document.documentElement.dataset.theme=t;"
        "document.documentElement.style.colorScheme=t;"
        "window.dispatchEvent(new StorageEvent('storage',{key:'kavrion.theme',newValue:t}));}catch(_){}})();");
    // The theme is data in the script, never script text.
    EXPECT_NE(theme_sync_script("\"+alert(1)+\"").find("const t=\"\\\"+alert(1)+\\\"\";"), std::string::npos);
}
