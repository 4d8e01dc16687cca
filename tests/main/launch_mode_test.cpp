/*
 * Checks that parse_launch_mode recognises its three switches only on an exact, case-sensitive
 * match of the whole argument, with the smoke switch's report path taken from whatever follows its
 * equals sign. Each case lists the arguments and the restore flag, smoke report path and autostart
 * flag they must produce, and hidden() must follow from the last two.
 */
#include "main/launch_mode.h"

#include <gtest/gtest.h>

using namespace kavrion;

TEST(LaunchMode, MatchesSwitchesByteForByte)
{
    struct Case {
        char const* name;
        std::vector<std::string> arguments;
        bool restore;
        std::optional<std::string> smoke;
        bool autostart;
    };
    // Switches are found at any position in the list and other arguments, such as the program name
    // or "x", are ignored; between repeated smoke switches the first accepted one is kept, and one
    // that is not valid text is skipped rather than ending the search, so a later valid one is
    // still taken.
    Case const cases[] = {
        { "no switches", { "kavrion-client" }, false, std::nullopt, false },
        { "restore", { "--restore-cursors" }, true, std::nullopt, false },
        { "restore with the others", { "--autostart", "--restore-cursors", "--mini-native-smoke=r.json" }, true,
            "r.json", true },
        { "restore with a suffix", { "--restore-cursors2" }, false, std::nullopt, false },
        { "autostart with a trailing blank", { "--autostart " }, false, std::nullopt, false },
        { "autostart in upper case", { "--Autostart" }, false, std::nullopt, false },
        { "autostart", { "x", "--autostart" }, false, std::nullopt, true },
        { "smoke with an empty path", { "--mini-native-smoke=" }, false, "", false },
        { "first smoke wins", { "--mini-native-smoke=a", "--mini-native-smoke=b" }, false, "a", false },
        { "smoke without its equals sign", { "--mini-native-smoke" }, false, std::nullopt, false },
        { "smoke in upper case", { "--MINI-native-smoke=a" }, false, std::nullopt, false },
        { "smoke and autostart", { "--autostart", "--mini-native-smoke=r" }, false, "r", true },
        // An argument that is not valid text never matches, whatever its first bytes.
        { "smoke with a path that is not text", { "--mini-native-smoke=\xff" }, false, std::nullopt, false },
        { "a later smoke switch after one that is not text",
            { "--mini-native-smoke=\xc0\xaf", "--mini-native-smoke=b" }, false, "b", false },
        { "smoke with a text path", { "--mini-native-smoke=报告.json" }, false, "报告.json", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const mode = parse_launch_mode(c.arguments);
        EXPECT_EQ(mode.restore_cursors, c.restore);
        EXPECT_EQ(mode.smoke_report, c.smoke);
        EXPECT_EQ(mode.autostart, c.autostart);
        // For example the smoke-and-autostart case must give true and the restore-only case false.
        EXPECT_EQ(mode.hidden(), c.smoke.has_value() || c.autostart);
    }
}
