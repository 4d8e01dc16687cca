// The program's pointer themes under ~/.icons: written through a staging folder of the process's
// own, which a later apply or restore clears when its process no longer runs, and removed without
// ever reaching what a link names.

#include "platform/files/fake/fake_files.h"
#include "platform/pointer_theme/theme_folder.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::pointer_theme;
using kavrion::testing::file_text;
using kavrion::testing::gone_process;
using kavrion::testing::names_in;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;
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

std::string staging_of(pid_t process) { return ".kavrion-staging-" + std::to_string(process); }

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
};

}

TEST_F(ThemeFolder, AnApplyClearsTheStagingFoldersOfStoppedApplies)
{
    leave_leftovers();
    auto const theme = write_theme_folder(files, icons, arrow_roles(), {});
    ASSERT_TRUE(theme);
    EXPECT_TRUE(theme->starts_with("kavrion-"));
    EXPECT_TRUE(fs::is_regular_file(icons / *theme / "cursors" / "left_ptr"));
    EXPECT_EQ(names_in(icons),
        (Names { ".kavrion-staging-" + std::to_string(::getppid()), ".kavrion-staging-x", "Adwaita", *theme }))
        << "a running process's staging folder stays";
    expect_outside_untouched();
}

TEST_F(ThemeFolder, ARestoreRemovesOurThemesAndTheLeftoversAndNothingElse)
{
    leave_leftovers();
    fs::create_directories(icons / "kavrion-0000000000000001" / "cursors");
    fs::create_directory_symlink(outside.path(), icons / "kavrion-0000000000000002");
    remove_our_themes(files, icons, std::nullopt);
    EXPECT_EQ(names_in(icons),
        (Names { ".kavrion-staging-" + std::to_string(::getppid()), ".kavrion-staging-x", "Adwaita" }));
    expect_outside_untouched();
}

// An ~/.icons that is a link leads to a folder of the user's: the theme is written there and the
// leftovers there are cleared, but a link inside it is removed itself, never gone through.
TEST_F(ThemeFolder, ALinkedIconsFolderTakesTheThemeAndNoLinkInsideItIsFollowed)
{
    TemporaryFolder own_themes;
    fs::create_directory_symlink(own_themes.path(), icons);
    leave_leftovers();
    auto const theme = write_theme_folder(files, icons, arrow_roles(), {});
    ASSERT_TRUE(theme);
    EXPECT_TRUE(fs::is_symlink(icons));
    EXPECT_TRUE(fs::is_regular_file(own_themes / *theme / "cursors" / "left_ptr"));
    EXPECT_EQ(names_in(own_themes.path()),
        (Names { ".kavrion-staging-" + std::to_string(::getppid()), ".kavrion-staging-x", "Adwaita", *theme }));

    fs::create_directory_symlink(outside.path(), own_themes / "kavrion-0000000000000002");
    remove_our_themes(files, icons, std::nullopt);
    EXPECT_EQ(names_in(own_themes.path()),
        (Names { ".kavrion-staging-" + std::to_string(::getppid()), ".kavrion-staging-x", "Adwaita" }));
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
