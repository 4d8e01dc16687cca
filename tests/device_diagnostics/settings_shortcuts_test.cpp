/*
 * Checks how a diagnostics section key becomes a Windows settings page, and how opening that page
 * reports its outcome. The first test runs a table where each key yields either an ms-settings URI
 * or the refusal text. The second drives FakeSettingsPages through one successful open and then
 * one refused open.
 */
#include "device_diagnostics/settings_shortcuts.h"
#include "platform/settings_pages/fake_settings_pages.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::device_diagnostics;

TEST(SettingsShortcuts, KnowsFourSectionsByTheirWholeKey)
{
    // Only exact keys are known. A change of letter case ("Power"), a leading or trailing space, a
    // bare prefix ("mouse") and the empty key all get this refusal.
    constexpr char const* refused = "不支持这个系统设置入口";
    struct Case {
        char const* section;
        char const* answer; // the page, or the refusal
    };
    Case const cases[] = {
        { "mouse-pointer", "ms-settings:easeofaccess-mousepointer" },
        { "power", "ms-settings:powersleep" },
        { "storage", "ms-settings:storagesense" },
        { "startup", "ms-settings:startupapps" },
        { "Power", refused },
        { " power", refused },
        { "power ", refused },
        { "mouse", refused },
        { "", refused },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.section);
        auto const uri = diagnostics_settings_uri(c.section);
        // Folding the success and error branches into one string lets a single column hold either
        // the page URI or the refusal text.
        EXPECT_EQ(uri.ok() ? std::string(*uri) : uri.error().text(), c.answer);
    }
}

TEST(SettingsShortcuts, OpensThePageOrGivesTheFailureText)
{
    settings_pages::FakeSettingsPages pages;
    // The page is recorded as opened, so the next check can confirm it was passed through
    // unchanged and only once.
    EXPECT_TRUE(diagnostics_open_settings_blocking(pages, "ms-settings:startupapps"));
    EXPECT_EQ(pages.opened(), std::vector<std::string> { "ms-settings:startupapps" });

    // After refuse() the open fails, and the error carries a fixed message rather than the URI
    // that was asked for.
    pages.refuse();
    auto const refused = diagnostics_open_settings_blocking(pages, "ms-settings:powersleep");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().text(), "Windows 未能打开系统设置");
}
