/*
 * Checks LinuxFiles' folder making, file removal, listing and tree removal against a real
 * temporary folder; each call returns an error value that is false on success. A link standing at
 * the named place is acted on as a link, while a link higher up the path is followed, so removals
 * never reach into what a link names. make_folders also sets the mode of every folder it creates.
 */
#include "platform/files/linux_files.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavrion;
using namespace kavrion::files;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;

namespace {

namespace fs = std::filesystem;

// 0700 for folders the code makes and 0755 for folders the test makes, so a folder's mode shows
// which one made it.
constexpr auto private_mode = fs::perms::owner_all;
constexpr auto open_mode = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
    | fs::perms::others_exec;

// Masked with perms::all so set-id and sticky bits cannot make equal modes compare unequal.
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
    // With umask 0 nothing narrows a new folder's mode, so 0700 can only come from make_folders.
    // The old umask goes back before any ASSERT can end the test early.
    mode_t const previous = ::umask(0);
    auto const error = LinuxFiles().make_folders(home / "shared" / "below" / "data" / "top.kavrion.client");
    // linked is a link to real, so cache is made inside real, and both real and the link keep
    // their state.
    auto const through_link = LinuxFiles().make_folders(home / "linked" / "cache");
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
    EXPECT_FALSE(LinuxFiles().make_folders(home / "shared")) << "a folder that is there is no failure";
    EXPECT_EQ(mode_of(home / "shared"), open_mode);
}

TEST(MakeFolders, FailsWhereAFileStands)
{
    TemporaryFolder home;
    write_file_text(home / "file", "");
    // Both the file's own path and a path below it fail, and the file stays a regular file.
    EXPECT_TRUE(LinuxFiles().make_folders(home / "file"));
    EXPECT_TRUE(LinuxFiles().make_folders(home / "file" / "below"));
    EXPECT_TRUE(fs::is_regular_file(home / "file"));
}

TEST(RemoveFile, RemovesAFileOrALinkAndNeverWhatItNames)
{
    TemporaryFolder home;
    write_file_text(home / "target", "kept");
    write_file_text(home / "file", "");
    fs::create_symlink(home / "target", home / "link");
    fs::create_directory(home / "folder");
    EXPECT_FALSE(LinuxFiles().remove_file(home / "file"));
    EXPECT_FALSE(LinuxFiles().remove_file(home / "link"));
    EXPECT_FALSE(LinuxFiles().remove_file(home / "absent")) << "nothing there is no failure";
    EXPECT_TRUE(LinuxFiles().remove_file(home / "folder"));
    // symlink_status looks at the entry itself, so a link left behind would count even if
    // dangling.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home / "file")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(home / "link")));
    EXPECT_EQ(kavrion::testing::file_text(home / "target"), "kept");
    EXPECT_TRUE(fs::is_directory(home / "folder"));
}

// A folder that is itself a link is not listed; a link higher up in the path is the user's choice.
TEST(List, RefusesAFolderThatIsALinkAndFollowsOneHigherUp)
{
    TemporaryFolder home;
    fs::create_directories(home / "moved" / "cursors" / "pack");
    write_file_text(home / "moved" / "cursors" / "plain", "");
    fs::create_directory_symlink(home / "moved", home / "data");
    fs::create_directory_symlink(home / "moved" / "cursors", home / "linked");

    // linked points straight at a folder and is refused, while data/cursors reaches the same
    // folder through a link above it and is listed.
    EXPECT_EQ(LinuxFiles().list(home / "linked"), std::nullopt);
    auto names = LinuxFiles().list(home / "data" / "cursors");
    ASSERT_TRUE(names);
    // Sorted because directory listing order is not fixed.
    std::ranges::sort(*names);
    EXPECT_EQ(*names, (std::vector<std::string> { "pack", "plain" }));
    // A regular file and a missing path both give no list at all, not an empty one.
    EXPECT_EQ(LinuxFiles().list(home / "moved" / "cursors" / "plain"), std::nullopt);
    EXPECT_EQ(LinuxFiles().list(home / "absent"), std::nullopt);
}

// Whatever links stand in the tree, at its name or below it, only the tree goes; a folder that is a
// link is not removed from at all.
TEST(RemoveTree, NeverReachesWhatALinkNames)
{
    TemporaryFolder home;
    auto const outside = home / "outside";
    auto const root = home / "root";
    auto const plant_outside = [&] {
        fs::create_directories(outside / "photos");
        write_file_text(outside / "photos" / "a.txt", "mine");
        write_file_text(outside / "plain.txt", "mine");
    };
    struct Case {
        char const* name;
        std::function<void()> arrange;
        fs::path removed;
        bool fails;
        bool kept_left; // the file beside the tree
    };
    Case const cases[] = {
        { "a link to a folder at the name", [&] { fs::create_directory_symlink(outside, root / "pack"); },
            root / "pack", false, true },
        { "links inside the tree",
            [&] {
                fs::create_directories(root / "pack" / "deeper");
                fs::create_directory_symlink(outside, root / "pack" / "folder-link");
                fs::create_symlink(outside / "plain.txt", root / "pack" / "deeper" / "file-link");
                fs::create_directory_symlink(outside / "photos", root / "pack" / "deeper" / "photos");
            },
            root / "pack", false, true },
        { "a folder that is a link",
            [&] {
                fs::remove_all(root);
                fs::create_directory_symlink(outside, root);
            },
            root / "photos", true, false },
        { "a link higher up",
            [&] {
                fs::create_directories(root / "pack" / "inside");
                fs::create_directory_symlink(home.path(), home / "up");
            },
            home / "up" / "root" / "pack", false, true },
        { "the root itself", [&] { fs::create_directories(root / "pack"); }, root, false, false },
    };
    // Every case starts from the same layout: outside planted fresh and root holding a file named
    // kept, then the case's own links.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all takes away a link without following it, so this never removes home, which up
        // points to.
        fs::remove_all(home / "up");
        fs::remove_all(root);
        fs::remove_all(outside);
        plant_outside();
        fs::create_directory(root);
        write_file_text(root / "kept", "");
        c.arrange();

        // In the failing case root is a link to outside, so root/photos names outside/photos and
        // is left in place. kept is missing there because root/kept would resolve into outside.
        auto const error = LinuxFiles().remove_tree(c.removed);
        EXPECT_EQ(static_cast<bool>(error), c.fails) << error.message();
        EXPECT_EQ(kavrion::testing::file_text(outside / "photos" / "a.txt"), "mine");
        EXPECT_EQ(kavrion::testing::file_text(outside / "plain.txt"), "mine");
        // The removed path is gone exactly when the call succeeded.
        EXPECT_EQ(fs::exists(fs::symlink_status(c.removed)), c.fails);
        EXPECT_EQ(fs::exists(root / "kept"), c.kept_left);
    }
}

TEST(RemoveTree, NothingThereIsNoFailure)
{
    TemporaryFolder home;
    write_file_text(home / "file", "");
    // file/below lies under a regular file; here it counts as absent, while make_folders fails on
    // the same kind of path.
    for (auto const* absent : { "absent", "absent/below", "file/below" }) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(LinuxFiles().remove_tree(home / absent));
    }
    EXPECT_TRUE(fs::is_regular_file(home / "file"));
}
