#include "platform/settings_pages/desktop_settings_pages.h"
#include "support/temporary_folder.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavrion::settings_pages;
using kavrion::testing::TemporaryFolder;

namespace {

constexpr char const* power_page = "ms-settings:powersleep";

// A stand-in settings program in a folder of its own, handed to the layer as its search path: it
// writes its arguments into a file, then runs `rest`.
struct StandIn {
    TemporaryFolder folder;

    explicit StandIn(std::string const& rest)
    {
        auto const program = folder / "gnome-control-center";
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << (folder / "arguments").string() << "'\n"
                               << rest << "\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }

    std::string search_path() const { return "relative/bin:" + folder.path().string() + ":/nonexistent"; }

    std::string arguments() const
    {
        std::ifstream in(folder / "arguments");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

}

TEST(DesktopSettingsPages, OpensThePanelOfTheSettingsProgram)
{
    struct Case {
        char const* name;
        char const* rest;
        bool opened;
    };
    Case const cases[] = {
        { "ends well", "exit 0", true },
        { "fails", "exit 1", false },
        { "dies", "kill -9 $$", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        StandIn program(c.rest);
        EXPECT_EQ(DesktopSettingsPages(program.search_path()).open(power_page), c.opened);
        EXPECT_EQ(program.arguments(), "power\n");
    }
}

TEST(DesktopSettingsPages, CountsAProgramStillRunningAsOpened)
{
    // It waits for the test to open the other end of a pipe, so it outlives the wait of the layer
    // and ends when the test lets it.
    TemporaryFolder pipe_folder;
    auto const pipe = pipe_folder / "hold";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    StandIn program("read line < '" + pipe.string() + "'");
    EXPECT_TRUE(DesktopSettingsPages(program.search_path()).open("ms-settings:easeofaccess-mousepointer"));
    EXPECT_EQ(program.arguments(), "universal-access\n");
    int const release = ::open(pipe.c_str(), O_WRONLY);
    ASSERT_GE(release, 0);
    ::close(release);
}

TEST(DesktopSettingsPages, RefusesWithoutProgramOrPanel)
{
    StandIn program("exit 0");
    DesktopSettingsPages pages(program.search_path());
    EXPECT_FALSE(pages.open("ms-settings:startupapps")) << "the control centre has no start-up panel";
    EXPECT_FALSE(pages.open("ms-settings:display"));
    EXPECT_FALSE(std::filesystem::exists(program.folder / "arguments"));

    TemporaryFolder empty;
    EXPECT_FALSE(DesktopSettingsPages(empty.path().string()).open(power_page));
    EXPECT_FALSE(DesktopSettingsPages("").open(power_page));
}
