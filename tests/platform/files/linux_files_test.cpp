#include "platform/files/linux_files.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavrion;
using namespace kavrion::files;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;

namespace {

namespace fs = std::filesystem;

constexpr auto private_mode = fs::perms::owner_all;
constexpr auto open_mode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
    | fs::perms::others_exec;

fs::perms mode_of(fs::path const& path) { return fs::status(path).permissions() & fs::perms::all; }

}

// The folders made on the way are private whatever the umask allows; a folder that is there, or a
// link to one, keeps the mode its owner gave it.
TEST(MakeFolders, MakesEveryMissingFolderPrivateAndLeavesTheOthersAlone)
{
    TemporaryFolder home;
    fs::create_directory(home / "shared");
    fs::permissions(home / "shared", open_mode);
    fs::create_directory(home / "real");
    fs::permissions(home / "real", open_mode);
    fs::create_directory_symlink(home / "real", home / "linked");
    mode_t const previous = ::umask(0);
    auto const error = linux_files().make_folders(home / "shared" / "below" / "data" / "top.kavrion.client");
    auto const through_link = linux_files().make_folders(home / "linked" / "cache");
    ::umask(previous);
    ASSERT_FALSE(error) << error.message();
    ASSERT_FALSE(through_link) << through_link.message();

    EXPECT_EQ(mode_of(home / "shared"), open_mode);
    for (auto const* made :
        { "shared/below", "shared/below/data", "shared/below/data/top.kavrion.client", "real/cache" }) {
        SCOPED_TRACE(made);
        EXPECT_EQ(mode_of(home.path() / made), private_mode);
    }
    EXPECT_EQ(mode_of(home / "real"), open_mode);
    EXPECT_TRUE(fs::is_symlink(home / "linked"));
    EXPECT_FALSE(linux_files().make_folders(home / "shared")) << "a folder that is there is no failure";
    EXPECT_EQ(mode_of(home / "shared"), open_mode);
}

TEST(MakeFolders, FailsWhereAFileStands)
{
    TemporaryFolder home;
    write_file_text(home / "file", "");
    EXPECT_TRUE(linux_files().make_folders(home / "file"));
    EXPECT_TRUE(linux_files().make_folders(home / "file" / "below"));
    EXPECT_TRUE(fs::is_regular_file(home / "file"));
}

TEST(RemoveFile, RemovesAFileOrALinkAndNeverWhatItNames)
{
    TemporaryFolder home;
    write_file_text(home / "target", "kept");
    write_file_text(home / "file", "");
    fs::create_symlink(home / "target", home / "link");
    fs::create_directory(home / "folder");
    EXPECT_FALSE(linux_files().remove_file(home / "file"));
    EXPECT_FALSE(linux_files().remove_file(home / "link"));
    EXPECT_FALSE(linux_files().remove_file(home / "absent")) << "nothing there is no failure";
    EXPECT_TRUE(linux_files().remove_file(home / "folder"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(home / "file")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(home / "link")));
    EXPECT_EQ(kavrion::testing::file_text(home / "target"), "kept");
    EXPECT_TRUE(fs::is_directory(home / "folder"));
}
