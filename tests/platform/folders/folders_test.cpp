/*
 * Checks where the per-user data and config folders come from. An absolute variable is used over a
 * default. Without it, the defaults are HOME/.local/share and HOME/.config. Without an absolute
 * HOME, the password database gives the home.
 */
#include "platform/folders/folders.h"
#include "support/environment.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using namespace kavrion;
using kavrion::testing::ScopedEnvironment;

namespace {

// getpwuid gives the password database entry of the real user ID.
std::filesystem::path home_in_password_database() { return ::getpwuid(::getuid())->pw_dir; }

// Clearing every variable the folder functions read keeps the machine's own environment out of the
// results.
void unset_every_folder_variable(ScopedEnvironment& environment)
{
    for (char const* name : { "HOME", "LOCALAPPDATA", "APPDATA", "XDG_DATA_HOME", "XDG_CONFIG_HOME" })
        environment.unset(name);
}

}

TEST(Folders, PreferTheVariablesWhenTheyAreAbsolute)
{
    ScopedEnvironment environment;
    unset_every_folder_variable(environment);
    environment.set("HOME", "/home/tester");
    EXPECT_EQ(folders::local_app_data(), "/home/tester/.local/share");
    EXPECT_EQ(folders::roaming_app_data(), "/home/tester/.config");
    environment.set("XDG_DATA_HOME", "/data");
    // A relative XDG_CONFIG_HOME is ignored, so the config folder falls back to HOME/.config.
    environment.set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(folders::local_app_data(), "/data");
    EXPECT_EQ(folders::roaming_app_data(), "/home/tester/.config");
    // With both kinds set, LOCALAPPDATA and APPDATA outrank the XDG variables, and the app folder
    // is the given name below them.
    environment.set("LOCALAPPDATA", "/local");
    environment.set("APPDATA", "/roaming");
    EXPECT_EQ(folders::local_app_folder("top.kavrion.client"), "/local/top.kavrion.client");
    EXPECT_EQ(folders::roaming_app_folder("top.kavrion.client"), "/roaming/top.kavrion.client");
}

// Without HOME the user's home comes from the password database, never from a shared folder.
TEST(Folders, TakeTheHomeFromThePasswordDatabaseWhenHomeIsNotSet)
{
    ScopedEnvironment environment;
    unset_every_folder_variable(environment);
    auto const home = home_in_password_database();
    ASSERT_TRUE(home.is_absolute());
    EXPECT_EQ(folders::local_app_data(), home / ".local/share");
    EXPECT_EQ(folders::roaming_app_data(), home / ".config");

    // A relative HOME is treated as if HOME were unset.
    environment.set("HOME", "relative/home");
    EXPECT_EQ(folders::local_app_folder("top.kavrion.client"), home / ".local/share/top.kavrion.client");
}
