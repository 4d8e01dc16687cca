// The real client's ball under the test display's window manager, driven with the pointer as a user
// would: a click opens the panel beside it, the next click closes it, a drag moves it and it snaps to
// the nearer edge. The summon hotkey toggles the panel as well, whichever window has the focus.

#include "gui/client_process.h"
#include "gui/pointer_drag.h"
#include "gui/x11_windows.h"
#include "gui/xdotool.h"
#include "support/private_network.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

constexpr char const* ball_title = "Kavrion悬浮球";
constexpr char const* panel_title = "Kavrion桌面助手";
constexpr unsigned long rgb_bits = 0xffffff; // of a pixel that also has an alpha channel

class ClientBall : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto const failure = enter_private_network();
        ASSERT_FALSE(failure.has_value()) << *failure;
    }

    bool viewable(char const* title)
    {
        auto const window = m_display.find(title);
        return window && window->viewable;
    }

    X11Window ball() { return m_display.find(ball_title).value_or(X11Window {}); }

    // Shown, and its page has drawn the ball: the window's middle has a colour. Until the page has
    // painted, the window reads as nothing or, before GTK has cleared it, as opaque black, and a click
    // reaches no page yet.
    bool ball_ready()
    {
        auto const window = m_display.find(ball_title);
        return window && window->viewable
            && (m_display.pixel(window->id, static_cast<int>(window->width / 2), static_cast<int>(window->height / 2))
                   & rgb_bits)
            != 0;
    }

    TemporaryFolder m_home;
    X11Display m_display;
};

}

TEST_F(ClientBall, ClicksTogglesThePanelBesideItAndADragSnapsIt)
{
    // An autostart launch leaves the workbench hidden; the ball shows as the default settings say.
    auto client = start_client({ "--autostart" }, client_environment(m_home.path()));
    ASSERT_TRUE(eventually([&] { return ball_ready(); })) << "the ball page never drew";
    auto const start = ball();
    int const centre_x = start.x + static_cast<int>(start.width) / 2;
    int const centre_y = start.y + static_cast<int>(start.height) / 2;

    xdotool({ "mousemove", "--sync", std::to_string(centre_x), std::to_string(centre_y), "click", "1" });
    ASSERT_TRUE(eventually([&] { return viewable(panel_title); })) << "a click opens the panel";
    auto const panel = m_display.find(panel_title).value();
    EXPECT_EQ(panel.width, 360u);
    EXPECT_EQ(panel.height, 520u);
    // Left of a ball at the right edge, 12 pixels apart, bottom edges in line.
    EXPECT_EQ(panel.x + static_cast<int>(panel.width) + 12, start.x);
    EXPECT_EQ(panel.y + static_cast<int>(panel.height), start.y + static_cast<int>(start.height));

    xdotool({ "click", "1" });
    EXPECT_TRUE(eventually([&] { return !viewable(panel_title); })) << "the second click closes it";

    // Held down and moved well past the 5-pixel threshold: the page asks for the move, and the window
    // manager takes it over; the ball keeps the place under the pointer where it was taken.
    ScreenPoint const from { centre_x, centre_y };
    ScreenPoint const to { 300, 500 };
    EXPECT_TRUE(drag_with_primary_button({ from, to, [&] {
        auto const now = ball();
        return now.x == start.x + to.x - from.x && now.y == start.y + to.y - from.y;
    } })) << "the ball did not follow the pointer: " << ball().x << ", " << ball().y;
    EXPECT_TRUE(eventually([&] { return ball().x == 8; })) << "snapped to the left edge: x = " << ball().x;
    EXPECT_NE(ball().y, start.y) << "moved down the screen as well";
    EXPECT_FALSE(viewable(panel_title)) << "a drag never toggles the panel";
}

TEST_F(ClientBall, TheSummonHotkeyTogglesThePanel)
{
    auto client = start_client({ "--autostart" }, client_environment(m_home.path()));
    ASSERT_TRUE(eventually([&] { return ball_ready(); })) << "the ball page never drew";

    xdotool({ "key", "alt+z" });
    EXPECT_TRUE(eventually([&] { return viewable(panel_title); })) << "Alt+Z opens the panel";
    xdotool({ "key", "alt+z" });
    EXPECT_TRUE(eventually([&] { return !viewable(panel_title); })) << "and the next press closes it";
}
