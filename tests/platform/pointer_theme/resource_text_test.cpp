#include "platform/pointer_theme/earlier_theme.h"
#include "platform/pointer_theme/resource_text.h"

#include <gtest/gtest.h>

using namespace kavrion::pointer_theme;

namespace {

struct MergeCase {
    char const* name;
    char const* text;
    std::optional<char const*> value;
    char const* merged;
};

MergeCase const merge_cases[] = {
    { "into nothing", "", "kavrion-1", "Xcursor.theme:\tkavrion-1\n" },
    { "first, before the others", "Xft.dpi:\t96\n", "kavrion-1", "Xcursor.theme:\tkavrion-1\nXft.dpi:\t96\n" },
    { "in the old line's place, repeats dropped", "a:\t1\nXcursor.theme:\told\nb:\t2\n Xcursor.theme : again\n",
        "kavrion-1", "a:\t1\nXcursor.theme:\tkavrion-1\nb:\t2\n" },
    { "a continued line replaced whole", "Xcursor.theme:\tone\\\ntwo\nc:\t3\n", "kavrion-1",
        "Xcursor.theme:\tkavrion-1\nc:\t3\n" },
    { "other names that look alike kept", "Xcursor.theme_core:\t1\n*Xcursor.theme:\tx\n", "kavrion-1",
        "Xcursor.theme:\tkavrion-1\nXcursor.theme_core:\t1\n*Xcursor.theme:\tx\n" },
    { "removed", "a:\t1\nXcursor.theme:\tkavrion-1\n", std::nullopt, "a:\t1\n" },
    { "removed, nothing left", "Xcursor.theme:\tkavrion-1\n", std::nullopt, "" },
    { "a last line without a break stays so", "a:\tx\\", "kavrion-1", "Xcursor.theme:\tkavrion-1\na:\tx\\" },
    { "a value with a line break is not written", "a:\t1\n", "x\ny", "a:\t1\n" },
};

}

TEST(ResourceText, MergesAsXrdbDoes)
{
    for (auto const& c : merge_cases) {
        SCOPED_TRACE(c.name);
        auto const value = c.value ? std::optional<std::string_view>(*c.value) : std::nullopt;
        EXPECT_EQ(merge_resource(c.text, theme_resource_name, value), c.merged);
    }
}

TEST(ResourceText, ReadsTheLastLineOfAName)
{
    EXPECT_EQ(resource_value("Xcursor.theme:\ta\n  Xcursor.theme :  b c\n", theme_resource_name), "b c");
    EXPECT_EQ(resource_value("Xcursor.theme:\tone\\\ntwo\n", theme_resource_name), "onetwo");
    EXPECT_EQ(resource_value("Xcursor.theme:\n", theme_resource_name), "");
    EXPECT_EQ(resource_value("Xcursor.size:\t24\nXcursor.theme\n", theme_resource_name), std::nullopt);
}

TEST(EarlierTheme, ReadsBackWhatItWroteAndNothingElse)
{
    EarlierTheme const cases[] = {
        {},
        { std::optional<std::string>(), "Adwaita" },
        { std::optional<std::string>("DMZ-White"), std::nullopt },
    };
    for (auto const& earlier : cases)
        EXPECT_EQ(parse_earlier_theme(earlier_theme_text(earlier)), earlier);
    for (auto const* damaged : { "", "[]", "{\"resource\":1}", "{\"setting\":null}", "{\"other\":\"x\"}", "{" })
        EXPECT_EQ(parse_earlier_theme(damaged), std::nullopt) << damaged;
}

TEST(EarlierTheme, InheritsAPlainThemeThatIsNotOurs)
{
    using Resource = std::optional<std::optional<std::string>>;
    EXPECT_EQ(inherited_theme({ Resource(std::optional<std::string>("DMZ-White")), "Adwaita" }), "DMZ-White");
    EXPECT_EQ(inherited_theme({ Resource(std::optional<std::string>()), "Adwaita" }), "Adwaita");
    EXPECT_EQ(inherited_theme({ Resource(std::optional<std::string>("kavrion-0")), "../x" }), std::nullopt);
    EXPECT_EQ(inherited_theme({}), std::nullopt);
}
