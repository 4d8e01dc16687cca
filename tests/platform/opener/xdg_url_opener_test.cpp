#include "platform/opener/xdg_url_opener.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavrion;
using kavrion::testing::ScopedEnvironment;
using kavrion::testing::TemporaryFolder;

namespace {

// An xdg-open on PATH that writes its arguments, one to a line, into a pipe the test reads from.
struct FakeXdgOpen {
    TemporaryFolder folder;
    ScopedEnvironment environment;
    std::filesystem::path pipe = folder / "arguments";

    FakeXdgOpen()
    {
        ::mkfifo(pipe.c_str(), 0600);
        std::ofstream(folder / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$KAVRION_TEST_PIPE\"\n";
        std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
        environment.set("PATH", folder.path().string()).set("KAVRION_TEST_PIPE", pipe.string());
    }

    // Waits until the program has written, then gives what it wrote.
    std::string arguments() const { return kavrion::testing::file_text(pipe); }
};

}

TEST(XdgUrlOpener, HandsTheLinkOverAsOneArgumentWithoutAShell)
{
    FakeXdgOpen xdg_open;
    opener::XdgUrlOpener opener;
    // A shell would split this at the blank and run what follows the semicolon.
    EXPECT_TRUE(opener.open("https://example.com/a b;touch $HOME/x"));
    EXPECT_EQ(xdg_open.arguments(), "1\nhttps://example.com/a b;touch $HOME/x\n");
}

TEST(XdgUrlOpener, FailsWhenThereIsNoProgramToStart)
{
    TemporaryFolder empty;
    ScopedEnvironment environment;
    environment.set("PATH", empty.path().string());
    opener::XdgUrlOpener opener;
    EXPECT_FALSE(opener.open("https://example.com/"));
}
