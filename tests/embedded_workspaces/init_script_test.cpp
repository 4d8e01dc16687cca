/*
 * Checks the script a workspace view runs at start-up. For full-maps it must be, in order and each
 * ending in a line feed: the two read-only globals, the theme sync, the locale sync and the packed
 * adapter file. A second test checks that an id containing quotes is written as escaped string
 * data.
 */
#include "embedded_workspaces/init_script.h"
#include "language/locale_sync_script.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

using namespace kavrion;

namespace {

// The pieces in order, joined by line feeds; the adapter is the packed copy with the hosts written in.
TEST(WorkspaceInitScript, TheMapsWorkspaceScriptPieceByPiece)
{
    // The adapter is the generated copy. It must not be empty, and none of its @KAVRION_
    // placeholders may be left, so the host values have been written in.
    auto const adapter = kavrion::testing::file_text(KAVRION_GENERATED_UI_DIR "/workspace/remote-shell.js");
    ASSERT_FALSE(adapter.empty());
    ASSERT_EQ(adapter.find("@KAVRION_"), std::string::npos);
    std::string const expected
        = "Object.defineProperty(window,'__KAVRION_DESKTOP_VERSION__',{value:\"0.7.6\",writable:false,configurable:"
          "false});\n"
          "Object.defineProperty(window,'__KAVRION_WORKSPACE_ID__',{value:\"full-maps\",writable:false,configurable:"
          "false});\n"
          "(()=>{try{const t=\"dark\";localStorage.setItem('kavrion.theme',t);document.documentElement.dataset.theme=t;"
          "document.documentElement.style.colorScheme=t;"
          "window.dispatchEvent(new StorageEvent('storage',{key:'kavrion.theme',newValue:t}));}catch(_){}})();\n"
        + language::build_locale_sync_script("ja") + "\n" + adapter + "\n";
    // The expected text uses theme dark and locale ja, so each argument is shown to reach its own
    // piece.
    EXPECT_EQ(embedded_workspaces::build_workspace_init_script("full-maps", "dark", "ja"), expected);
}

TEST(WorkspaceInitScript, TheIdIsDataNotScript)
{
    auto const script = embedded_workspaces::build_workspace_init_script("a\"+alert(1)+\"", "light", "zh-CN");
    // The quotes inside the id come out escaped as \" within the value string, so the id cannot
    // end the string and run as code.
    EXPECT_NE(script.find("{value:\"a\\\"+alert(1)+\\\"\","), std::string::npos);
}

}
