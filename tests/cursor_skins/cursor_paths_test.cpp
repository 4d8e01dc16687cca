/*
 * Tests cursor_path_normalize and cursor_path_in_folder under a ScopedEnvironment that sets and
 * removes variables for the test. Normalizing expands %NAME% references from the environment,
 * trims white space (U+3000 included) and applies full Unicode lower case. The folder check
 * normalizes a registry value and tells whether it names something inside a given folder.
 */
#include "cursor_skins/cursor_paths.h"
#include "support/environment.h"

#include <gtest/gtest.h>

using namespace kavrion::cursor_skins;
using kavrion::testing::ScopedEnvironment;

namespace {

using Value = kavrion::records::cursor_skins::Value;

}

TEST(CursorPathNormalize, ExpandsTrimsAndLowerCases)
{
    ScopedEnvironment environment;
    // The cases expect names to be looked up with their exact case. A missing variable, a value
    // that is not UTF-8 and a name holding '=' are all left as written and then lower-cased.
    environment.set("LOCALAPPDATA", "/Home/U/Local")
        .set("Mixed_Case", "X")
        .set("NOT_UTF8", "\xff")
        .unset("KAVRION_MISSING");
    struct Case {
        char const* name;
        char const* text;
        char const* normal;
    };
    // With an empty name, the first sign is kept as text and scanning restarts at the second, so
    // the %LOCALAPPDATA% after it still expands. A lone or unclosed sign is kept. Full lower case
    // turns İ into i plus a combining dot above, which is two code points.
    Case const cases[] = {
        { "reference expanded", "%LOCALAPPDATA%/Cursors/a.cur", "/home/u/local/cursors/a.cur" },
        { "names as the environment has them", "%mixed_case%%Mixed_Case%", "%mixed_case%x" },
        { "missing variable kept", "a%KAVRION_MISSING%b", "a%kavrion_missing%b" },
        { "value not UTF-8 kept", "%NOT_UTF8%", "%not_utf8%" },
        { "lone sign at the end", "a%", "a%" },
        { "empty name", "a%%LOCALAPPDATA%", "a%/home/u/local" },
        { "no closing sign after a reference", "%LOCALAPPDATA%/x%y", "/home/u/local/x%y" },
        { "spaces around, U+3000 included", " \t\u3000C:\\A.cur\u3000 ", "c:\\a.cur" },
        { "full lower case", "İX", "i\u0307x" },
        { "no name with an equals sign", "%LOCALAPPDATA=%", "%localappdata=%" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cursor_path_normalize(c.text), c.normal);
    }
}

// Sz and ExpandSz values both count, the latter after expansion. The path needs a separator right
// after the folder, so a longer folder name and the folder itself give false, as do no folder and
// a value that is not text.
TEST(CursorPathInFolder, NeedsAFolderATextAndTheSeparator)
{
    ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", "/home/u/local");
    std::string_view const folder = "/home/u/local/cursors/jett-0123456789abcdef";
    struct Case {
        char const* name;
        std::optional<std::string_view> folder;
        Value value;
        bool inside;
    };
    Case const cases[] = {
        { "a file in it", folder, { Value::Sz { "/home/u/local/cursors/jett-0123456789abcdef/arrow.ani" } }, true },
        { "through the environment", folder,
            { Value::ExpandSz { "%LOCALAPPDATA%/cursors/jett-0123456789abcdef/arrow.ani" } }, true },
        { "letter case and spaces", folder,
            { Value::Sz { "  /HOME/u/local/cursors/JETT-0123456789ABCDEF/arrow.ani " } }, true },
        { "a longer folder name", folder, { Value::Sz { "/home/u/local/cursors/jett-0123456789abcdefx/arrow.ani" } },
            false },
        { "the folder itself", folder, { Value::Sz { "/home/u/local/cursors/jett-0123456789abcdef" } }, false },
        { "no folder", std::nullopt, { Value::Sz { "/home/u/local/cursors/jett-0123456789abcdef/arrow.ani" } }, false },
        { "not a text", folder, { Value::Other { 3, { { '/' } } } }, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cursor_path_in_folder(c.folder, c.value), c.inside);
    }
}
