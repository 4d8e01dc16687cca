// The real client under the test display: start-up switches, the first showing and the single instance.

#include "gui/x11_windows.h"
#include "support/child_process.h"
#include "support/temporary_folder.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

constexpr char const* title = "Kavrion桌面版";

class ClientBinary : public ::testing::Test {
protected:
    std::vector<std::string> environment(bool with_display = true) const
    {
        std::vector<std::string> variables {
            "HOME=" + m_home.path().string(),
            "LOCALAPPDATA=" + (m_home / "local").string(),
            "APPDATA=" + (m_home / "roaming").string(),
            "PATH=/usr/bin:/bin",
            "ASAN_OPTIONS=detect_leaks=0",
        };
        for (char const* name : { "DISPLAY", "XAUTHORITY" }) {
            if (char const* value = std::getenv(name); value && with_display)
                variables.push_back(std::string(name) + "=" + value);
        }
        return variables;
    }

    std::unique_ptr<ChildProcess> start(std::vector<std::string> switches = {}, bool with_display = true) const
    {
        std::vector<std::string> argv { KAVRION_CLIENT_BINARY };
        argv.insert(argv.end(), switches.begin(), switches.end());
        return std::make_unique<ChildProcess>(argv, environment(with_display));
    }

    bool shown(X11Display& display) const
    {
        auto const window = display.find(title);
        return window && window->viewable;
    }

    TemporaryFolder m_home;
};

}

TEST_F(ClientBinary, ShowsTheHiddenMainWindowAfterTheDelay)
{
    X11Display display;
    ASSERT_TRUE(display.is_open());
    auto client = start();
    ASSERT_TRUE(eventually([&] { return display.find(title).has_value(); }));
    EXPECT_FALSE(shown(display)) << "created hidden";
    EXPECT_TRUE(eventually([&] { return shown(display); }, 8000));
    auto const window = display.find(title);
    EXPECT_EQ(window->width, 1440u);
    EXPECT_EQ(window->height, 940u);
}

TEST_F(ClientBinary, AnAutostartLaunchStaysHidden)
{
    X11Display display;
    auto client = start({ "--autostart" });
    ASSERT_TRUE(eventually([&] { return display.find(title).has_value(); }));
    std::this_thread::sleep_for(4s);
    EXPECT_FALSE(shown(display));
}

TEST_F(ClientBinary, RestoringThePointersNeedsNoDisplay)
{
    auto client = start({ "--restore-cursors", "--autostart" }, false);
    EXPECT_EQ(client->wait(20s), 0);
}

TEST_F(ClientBinary, ASecondLaunchShowsTheFirstAndEnds)
{
    X11Display display;
    auto first = start({ "--autostart" });
    ASSERT_TRUE(eventually([&] { return display.find(title).has_value(); }));
    EXPECT_FALSE(shown(display));

    auto second = start();
    EXPECT_EQ(second->wait(20s), 0);
    EXPECT_TRUE(eventually([&] { return shown(display); }, 5000));
    EXPECT_EQ(display.count(title), 1);
}
