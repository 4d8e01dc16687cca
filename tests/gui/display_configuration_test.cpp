// The display configuration read from the real X server the gui tests run on: one screen, attached
// and primary, at the size the server reports for it.
#include "device_diagnostics/display_inventory.h"
#include "platform/displays/xrandr_display_configuration.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

// After the test framework, whose names Xlib's macros would otherwise replace.
#include <X11/Xlib.h>

using namespace kavrion;

TEST(XrandrDisplayConfiguration, ListsTheScreenOfTheXServerWithItsSize)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    auto const width = static_cast<std::uint32_t>(DisplayWidth(display, DefaultScreen(display)));
    auto const height = static_cast<std::uint32_t>(DisplayHeight(display, DefaultScreen(display)));
    XCloseDisplay(display);

    kavrion::testing::TemporaryFolder no_cards;
    displays::XrandrDisplayConfiguration configuration({ no_cards.path(), no_cards / "pci.ids" });
    auto const inventory = device_diagnostics::inventory_displays(configuration.read());
    ASSERT_EQ(inventory.displays.size(), 1u);
    auto const& screen = inventory.displays[0];
    EXPECT_EQ(screen.name, "screen");
    EXPECT_EQ(screen.width, width);
    EXPECT_EQ(screen.height, height);
    EXPECT_TRUE(screen.is_primary);
    // The virtual screen's mode has no timings, so its refresh rate is unknown.
    EXPECT_EQ(screen.refresh_hz, std::nullopt);
    EXPECT_EQ(inventory.issues,
        (std::vector<std::string> { "显示输出 1 的分辨率或刷新率未能完整读取", "显卡适配器信息暂不可用" }));
}
