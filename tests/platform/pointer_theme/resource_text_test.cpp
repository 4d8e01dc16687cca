/*
 * Checks the text handling behind the pointer theme. merge_resource_line replaces, inserts or
 * removes the Xcursor.theme line that counts in an X resources text. resource_line and
 * resource_value read that line back. The earlier_theme functions write and parse the record of
 * the theme that was in place before, and inherited_theme picks the name to carry on from that
 * record.
 */
#include "platform/pointer_theme/earlier_theme.h"
#include "platform/pointer_theme/resource_text.h"

#include <gtest/gtest.h>

using namespace kavrion::pointer_theme;

namespace {

using Resource = std::optional<std::optional<std::string>>;

// An empty line means every line of the name is removed rather than replaced.
struct MergeCase {
    char const* name;
    char const* text;
    std::optional<char const*> line;
    char const* merged;
};

// Only the last line of the name is replaced, and earlier lines it overrides stay. With no such
// line, the new one goes first. A continued line counts whole. A missing final line break stays
// missing. A new line that spans lines, ends in a backslash or has another name leaves the text
// unchanged.
MergeCase const merge_cases[] = {
    { "into nothing", "", "Xcursor.theme:\tkavrion-1", "Xcursor.theme:\tkavrion-1\n" },
    { "first, before the others", "Xft.dpi:\t96\n", "Xcursor.theme:\tkavrion-1",
        "Xcursor.theme:\tkavrion-1\nXft.dpi:\t96\n" },
    { "in the last line's place, the line it overrides kept",
        "a:\t1\nXcursor.theme:\told\nb:\t2\n Xcursor.theme : again\n", "Xcursor.theme:\tkavrion-1",
        "a:\t1\nXcursor.theme:\told\nb:\t2\nXcursor.theme:\tkavrion-1\n" },
    { "the user's last line put back where it was",
        "Xcursor.theme: DMZ-White\nXft.dpi:\t96\nXcursor.theme:\tkavrion-1\n", "Xcursor.theme:  Adwaita",
        "Xcursor.theme: DMZ-White\nXft.dpi:\t96\nXcursor.theme:  Adwaita\n" },
    { "a continued line replaced whole", "Xcursor.theme:\tone\\\ntwo\nc:\t3\n", "Xcursor.theme:\tkavrion-1",
        "Xcursor.theme:\tkavrion-1\nc:\t3\n" },
    { "other names that look alike kept", "Xcursor.theme_core:\t1\n*Xcursor.theme:\tx\n", "Xcursor.theme:\tkavrion-1",
        "Xcursor.theme:\tkavrion-1\nXcursor.theme_core:\t1\n*Xcursor.theme:\tx\n" },
    { "the user's own line as it was", "a:\t1\nXcursor.theme:\tkavrion-1\n", "Xcursor.theme: Adwaita",
        "a:\t1\nXcursor.theme: Adwaita\n" },
    { "a continued line put back whole", "Xcursor.theme:\tkavrion-1", "  Xcursor.theme :Ad\\\nwaita ",
        "  Xcursor.theme :Ad\\\nwaita " },
    { "removed", "a:\t1\nXcursor.theme:\tkavrion-1\n", std::nullopt, "a:\t1\n" },
    { "removed, nothing left", "Xcursor.theme:\tkavrion-1\n", std::nullopt, "" },
    { "every line of the name removed", "Xcursor.theme: a\nb:\t1\nXcursor.theme:\tkavrion-1\n", std::nullopt,
        "b:\t1\n" },
    { "removed before a last line continued into nothing", "Xcursor.theme:\tkavrion-1\na: one\\\n", std::nullopt,
        "a: one\\\n" },
    { "a last line without a break stays so", "a:\tx\\", "Xcursor.theme:\tkavrion-1",
        "Xcursor.theme:\tkavrion-1\na:\tx\\" },
    { "blank lines kept", "\na:\t1\n\n", "Xcursor.theme:\tkavrion-1", "Xcursor.theme:\tkavrion-1\n\na:\t1\n\n" },
    { "a line that would end early is not written", "a:\t1\n", "Xcursor.theme:\tx\ny", "a:\t1\n" },
    { "a line that would run into the next is not written", "a:\t1\n", "Xcursor.theme:\tx\\", "a:\t1\n" },
    { "a line of another name is not written", "a:\t1\n", "Xcursor.size:\t24", "a:\t1\n" },
};

}

TEST(ResourceText, MergesTheLineThatCounts)
{
    for (auto const& c : merge_cases) {
        SCOPED_TRACE(c.name);
        auto const line = c.line ? std::optional<std::string_view>(*c.line) : std::nullopt;
        auto const merged = merge_resource_line(c.text, theme_resource_name, line);
        EXPECT_EQ(merged, c.merged);
        // Merging is idempotent: a second merge of the same line into the result must return it
        // unchanged.
        EXPECT_EQ(merge_resource_line(merged, theme_resource_name, line), merged) << "a second merge changes nothing";
    }
}

// resource_line returns the last line of the name raw, continuation included. resource_value joins
// a backslash-newline continuation, so "one" and "two" become "onetwo". It drops blanks after the
// colon but keeps inner ones. A name without a colon gives nothing.
TEST(ResourceText, ReadsTheLastLineOfAName)
{
    EXPECT_EQ(resource_line("Xcursor.theme:\ta\n  Xcursor.theme :  b\\\nc\nd: e\n", theme_resource_name),
        "  Xcursor.theme :  b\\\nc");
    EXPECT_EQ(resource_line("Xcursor.size:\t24\n", theme_resource_name), std::nullopt);
    EXPECT_EQ(resource_value("Xcursor.theme:\ta\n  Xcursor.theme :  b c\n", theme_resource_name), "b c");
    EXPECT_EQ(resource_value("Xcursor.theme:\tone\\\ntwo\n", theme_resource_name), "onetwo");
    EXPECT_EQ(resource_value("Xcursor.theme:\n", theme_resource_name), "");
    EXPECT_EQ(resource_value("Xcursor.size:\t24\nXcursor.theme\n", theme_resource_name), std::nullopt);
}

// Each record must survive being written and parsed back. A damaged text gives nothing: wrong JSON
// types, unknown keys, a resourceLine of another name or over two lines, resource given together
// with resourceLine, or settingDefault without a setting or not a boolean.
TEST(EarlierTheme, ReadsBackWhatItWroteAndNothingElse)
{
    EarlierTheme const cases[] = {
        {},
        { Resource(std::optional<std::string>()), ThemeSettingValue { "Adwaita" } },
        { Resource("Xcursor.theme: DMZ-White"), std::nullopt },
        { Resource(" Xcursor.theme :\tDMZ\\\n-White"), ThemeSettingValue { "Adwaita", true } },
    };
    for (auto const& earlier : cases)
        EXPECT_EQ(parse_earlier_theme(earlier_theme_text(earlier)), earlier);
    for (auto const* damaged : { "", "[]", "{\"resource\":1}", "{\"setting\":null}", "{\"other\":\"x\"}", "{",
             "{\"resourceLine\":\"Xcursor.size: 24\"}", "{\"resourceLine\":\"Xcursor.theme: a\\nb: c\"}",
             "{\"resourceLine\":null}", "{\"resource\":null,\"resourceLine\":\"Xcursor.theme: a\"}",
             "{\"settingDefault\":true}", "{\"setting\":\"Adwaita\",\"settingDefault\":1}" })
        EXPECT_EQ(parse_earlier_theme(damaged), std::nullopt) << damaged;
}

// Under the key "resource", a record holds the bare value, which is read as the line
// "Xcursor.theme:\t" followed by it, while null stays an absent line.
TEST(EarlierTheme, ReadsRecordsThatKeepTheValueAloneAsTheLineXrdbWrites)
{
    EXPECT_EQ(parse_earlier_theme(R"({"resource":"DMZ-White","setting":"Adwaita"})"),
        (EarlierTheme { Resource("Xcursor.theme:\tDMZ-White"), ThemeSettingValue { "Adwaita" } }));
    EXPECT_EQ(parse_earlier_theme(R"({"resource":null,"setting":"Adwaita"})"),
        (EarlierTheme { Resource(std::optional<std::string>()), ThemeSettingValue { "Adwaita" } }));
}

// An earlier theme is recorded only when it is not the program's: one named as the program's themes
// are is the user's, a link they put at such a name for one.
TEST(EarlierTheme, InheritsAPlainTheme)
{
    ThemeSettingValue const adwaita { "Adwaita" };
    // The resource line's value comes first, with its leading blanks dropped. Without a line, the
    // setting's value is used.
    EXPECT_EQ(inherited_theme({ Resource("Xcursor.theme:  DMZ-White"), adwaita }), "DMZ-White");
    EXPECT_EQ(inherited_theme({ Resource(std::optional<std::string>()), adwaita }), "Adwaita");
    // Names that start with "kavrion-" are still inherited, even when followed by 16 hexadecimal
    // digits.
    EXPECT_EQ(inherited_theme({ Resource("Xcursor.theme: kavrion-classic"), adwaita }), "kavrion-classic");
    EXPECT_EQ(
        inherited_theme({ Resource("Xcursor.theme: kavrion-0123456789abcdef"), adwaita }), "kavrion-0123456789abcdef");
    // A resource value of "../x" together with a setting of "a/b" gives no theme.
    EXPECT_EQ(inherited_theme({ Resource("Xcursor.theme: ../x"), ThemeSettingValue { "a/b" } }), std::nullopt);
    // An empty record gives no theme.
    EXPECT_EQ(inherited_theme({}), std::nullopt);
}
