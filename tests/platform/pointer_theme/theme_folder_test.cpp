// The program's pointer themes under ~/.icons: written through a staging folder of the process's
// own, which a later apply or restore clears when its process no longer runs, and removed without
// ever reaching what a link names.

#include "platform/files/fake/fake_files.h"
#include "platform/pointer_theme/theme_folder.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/temporary_folder.h"
#include "support/writer_names.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::pointer_theme;
using kavrion::testing::file_text;
using kavrion::testing::gone_process;
using kavrion::testing::names_in;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;
using kavrion::testing::writer_name;
namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

std::vector<RoleImages> arrow_roles()
{
    CursorImage image {
        .nominal_size = 2, .width = 2, .height = 2, .argb = std::vector<std::uint32_t>(4, 0xff336699u)
    };
    return { { "Arrow", { image } } };
}

// As an apply of that process on this machine names its staging folder.
std::string staging_of(pid_t process) { return writer_name({ ".kavrion-staging-" }, process); }

struct ThemeFolder : ::testing::Test {
    TemporaryFolder home;
    TemporaryFolder outside;
    fs::path icons = home / ".icons";
    files::FakeFiles files;

    ThemeFolder()
    {
        fs::create_directories(outside / "photos");
        write_file_text(outside / "photos" / "a.txt", "a");
        write_file_text(outside / "plain.txt", "plain");
    }

    void expect_outside_untouched() const
    {
        EXPECT_EQ(names_in(outside.path()), (Names { "photos", "plain.txt" }));
        EXPECT_EQ(file_text(outside / "photos" / "a.txt"), "a");
        EXPECT_EQ(file_text(outside / "plain.txt"), "plain");
    }

    // What applies stopped midway and the user's own folders leave in ~/.icons.
    void leave_leftovers()
    {
        fs::create_directories(icons / staging_of(gone_process) / "cursors");
        write_file_text(icons / staging_of(gone_process) / "cursors" / "left_ptr", "a stopped apply's");
        fs::create_directory_symlink(outside.path(), icons / staging_of(gone_process + 1));
        fs::create_directory(icons / staging_of(::getppid()));
        fs::create_directory(icons / ".kavrion-staging-x");
        fs::create_directory(icons / "Adwaita");
    }

    // What of those stays, in byte order with the names given: a running process's staging folder,
    // the user's folders, and the link, which is never the program's whatever its name.
    static Names kept_leftovers_and(Names names)
    {
        names.insert(
            names.end(), { staging_of(gone_process + 1), staging_of(::getppid()), ".kavrion-staging-x", "Adwaita" });
        std::ranges::sort(names);
        return names;
    }
};

}

TEST_F(ThemeFolder, AnApplyClearsTheStagingFoldersOfStoppedApplies)
{
    leave_leftovers();
    auto const theme = write_theme_folder(files, icons, arrow_roles(), {});
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->starts_with("kavrion-"));
    EXPECT_TRUE(fs::is_regular_file(icons / *theme / "cursors" / "left_ptr"));
    EXPECT_EQ(names_in(icons), kept_leftovers_and({ *theme })) << "a running process's staging folder stays";
    expect_outside_untouched();
}

TEST_F(ThemeFolder, ARestoreRemovesOurThemesAndTheLeftoversAndNothingElse)
{
    leave_leftovers();
    fs::create_directories(icons / "kavrion-0000000000000001" / "cursors");
    fs::create_directory_symlink(outside.path(), icons / "kavrion-0000000000000002");
    remove_our_themes(files, icons, std::nullopt);
    EXPECT_EQ(names_in(icons), kept_leftovers_and({ "kavrion-0000000000000002" }));
    expect_outside_untouched();
}

// An ~/.icons that is a link leads to a folder of the user's: the theme is written there and the
// leftovers there are cleared, but a link inside it is never gone through, nor taken for the program's.
TEST_F(ThemeFolder, ALinkedIconsFolderTakesTheThemeAndNoLinkInsideItIsFollowed)
{
    TemporaryFolder own_themes;
    fs::create_directory_symlink(own_themes.path(), icons);
    leave_leftovers();
    auto const theme = write_theme_folder(files, icons, arrow_roles(), {});
    ASSERT_TRUE(theme);
    EXPECT_TRUE(fs::is_symlink(icons));
    EXPECT_TRUE(fs::is_regular_file(own_themes / *theme / "cursors" / "left_ptr"));
    EXPECT_EQ(names_in(own_themes.path()), kept_leftovers_and({ *theme }));

    fs::create_directory_symlink(outside.path(), own_themes / "kavrion-0000000000000002");
    remove_our_themes(files, icons, std::nullopt);
    EXPECT_EQ(names_in(own_themes.path()), kept_leftovers_and({ "kavrion-0000000000000002" }));
    expect_outside_untouched();
}

// Where no theme folder can be made, nothing is written.
TEST_F(ThemeFolder, AnIconsFolderThatIsAFileTakesNoTheme)
{
    write_file_text(icons, "not a folder");
    EXPECT_FALSE(write_theme_folder(files, icons, arrow_roles(), {}));
    remove_our_themes(files, icons, std::nullopt);
    EXPECT_EQ(file_text(icons), "not a folder");
    EXPECT_EQ(files.calls(files::FileCall::CreateNew), 0);
}

// Only what the program makes is its own: a folder of this user's at "kavrion-" and 16 hexadecimal
// digits, or at a staging name of an apply that stopped. What else the user, a link or another user
// keeps under such names in their folder of themes stays through an apply and a restore.
TEST_F(ThemeFolder, OnlyTheProgramsOwnFoldersAreRemoved)
{
    TemporaryFolder own_themes;
    fs::create_directory_symlink(own_themes.path(), icons);
    auto const users_theme = [](fs::path const& at) {
        fs::create_directories(at / "cursors");
        write_file_text(at / "cursors" / "left_ptr", "the user's arrow");
    };
    auto const link = [&](fs::path const& at) { fs::create_directory_symlink(outside.path(), at); };
    auto const pipe = [](fs::path const& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); };
    auto const others_file = [](fs::path const& at) {
        write_file_text(at, "another user's");
        ASSERT_EQ(::chown(at.c_str(), ::geteuid() + 1000, ::getegid()), 0);
    };
    auto const others_folder = [](fs::path const& at) {
        fs::create_directory(at);
        ASSERT_EQ(::chown(at.c_str(), ::geteuid() + 1000, ::getegid()), 0);
    };
    struct Case {
        char const* name;
        std::string at;
        std::function<void(fs::path const&)> make;
    };
    Case const cases[] = {
        { "the user's theme named like the program's", "kavrion-classic", users_theme },
        { "the user's theme one digit longer", "kavrion-00000000000000011", users_theme },
        { "a link at a theme's name", "kavrion-mine", link },
        { "a link at a theme's exact name", "kavrion-0000000000000002", link },
        { "another user's file at a theme's name", "kavrion-rootfile", others_file },
        { "another user's folder at a theme's exact name", "kavrion-0000000000000003", others_folder },
        { "a pipe at a stopped apply's staging name", staging_of(gone_process + 1), pipe },
        { "a link at a stopped apply's staging name", staging_of(gone_process + 2), link },
        { "another user's file at a stopped apply's staging name", staging_of(gone_process + 3), others_file },
        { "another user's folder at a stopped apply's staging name", staging_of(gone_process + 4), others_folder },
        { "a pipe at a stopped apply's staging name of this version", staging_of(gone_process + 5), pipe },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(own_themes / c.at);
    }
    auto const kept = names_in(own_themes.path());
    fs::create_directories(own_themes / "kavrion-0000000000000001" / "cursors");
    fs::create_directories(own_themes / staging_of(gone_process) / "cursors");

    auto const theme = write_theme_folder(files, icons, arrow_roles(), {});
    ASSERT_TRUE(theme);
    remove_our_themes(files, icons, theme);
    auto with_theme = kept;
    with_theme.push_back(*theme);
    std::ranges::sort(with_theme);
    EXPECT_EQ(names_in(own_themes.path()), with_theme) << "the apply removes the program's own only";

    remove_our_themes(files, icons, std::nullopt);
    EXPECT_EQ(names_in(own_themes.path()), kept) << "the restore removes the program's own only";
    EXPECT_EQ(file_text(own_themes / "kavrion-classic" / "cursors" / "left_ptr"), "the user's arrow");
    expect_outside_untouched();
}

// A theme is the program's only where its folder is: what else stands at the exact name an apply
// would give its theme is neither taken up as the program's nor replaced, and no record is read from
// it, also where it names as its earlier theme one of its own.
TEST_F(ThemeFolder, WhatElseStandsAtAThemesNameIsNeitherTakenNorRead)
{
    TemporaryFolder own_themes;
    auto const record = R"({"resourceLine":"Xcursor.theme:\tplanted","setting":"planted"})";
    auto const others_folder = [&](fs::path const& at) {
        fs::create_directory(at);
        write_file_text(at / "earlier-theme.json", record);
        ASSERT_EQ(::chown(at.c_str(), ::geteuid() + 1000, ::getegid()), 0);
    };
    auto const link_to_users_theme = [&](fs::path const& at) {
        write_file_text(own_themes / "earlier-theme.json", record);
        fs::create_directory_symlink(own_themes.path(), at);
    };
    auto const file = [&](fs::path const& at) { write_file_text(at, record); };
    struct Case {
        char const* name;
        std::function<void(fs::path const&)> plant;
    };
    Case const cases[] = {
        { "another user's folder", others_folder },
        { "a link to a theme folder of the user's", link_to_users_theme },
        { "a file", file },
    };
    auto const theme = write_theme_folder(files, icons, arrow_roles(), {});
    ASSERT_TRUE(theme);
    EXPECT_TRUE(is_our_theme_folder(files, icons, *theme));
    EXPECT_EQ(read_earlier_theme(files, icons, *theme), EarlierTheme {});
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(icons / *theme);
        c.plant(icons / *theme);
        auto const before = names_in(icons);

        EXPECT_FALSE(is_our_theme_folder(files, icons, *theme));
        EXPECT_EQ(read_earlier_theme(files, icons, *theme), std::nullopt);
        EXPECT_EQ(write_theme_folder(files, icons, arrow_roles(), {}), std::nullopt);
        EXPECT_EQ(names_in(icons), before) << "nothing replaced, no staging folder left";
        remove_our_themes(files, icons, std::nullopt);
        EXPECT_EQ(names_in(icons), before);
        EXPECT_EQ(file_text(fs::is_directory(icons / *theme) ? icons / *theme / "earlier-theme.json" : icons / *theme),
            record);
        fs::remove_all(icons / *theme);
        fs::remove_all(own_themes / "earlier-theme.json");
        EXPECT_EQ(write_theme_folder(files, icons, arrow_roles(), {}), theme) << "the name is free again";
    }
}
