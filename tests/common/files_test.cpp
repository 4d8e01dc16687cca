#include "common/files.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavrion;
using kavrion::testing::file_text;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;

namespace {

}

TEST(ReadFileBounded, ReadsARegularFileWithinTheLimit)
{
    TemporaryFolder folder;
    write_file_text(folder / "a.json", "{\"a\":1}");
    auto read = read_file_bounded(folder / "a.json", 7);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, "{\"a\":1}");
}

TEST(ReadFileBounded, RefusesWhatIsNotAPlainFileWithinTheLimit)
{
    TemporaryFolder folder;
    write_file_text(folder / "big", std::string(9, 'x'));
    write_file_text(folder / "target", "secret");
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink(folder / "target", folder / "link");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    struct Case {
        char const* name;
        FileReadStatus expected;
    };
    Case const cases[] = {
        { "big", FileReadStatus::TooLarge },
        { "folder", FileReadStatus::NotRegularFile },
        { "link", FileReadStatus::NotRegularFile },
        { "pipe", FileReadStatus::NotRegularFile },
        { "absent", FileReadStatus::Missing },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = read_file_bounded(folder / c.name, 8);
        EXPECT_EQ(read.status, c.expected);
        EXPECT_TRUE(read.bytes.empty());
    }
    EXPECT_EQ(read_file_bounded(folder / "absent" / "child", 8).status, FileReadStatus::Missing);
}

TEST(ReplaceFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    write_file_text(target, "old contents that are longer");
    ASSERT_FALSE(replace_file_atomically(target, "new"));
    EXPECT_EQ(file_text(target), "new");
    EXPECT_FALSE(std::filesystem::exists(temporary_sibling(target)));
}

// What an earlier run or another program left at the ".tmp" name is removed, never followed, and
// never lends its mode to the new file.
TEST(ReplaceFileAtomically, ClearsAStaleTemporaryWithoutFollowingIt)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    auto const temporary = temporary_sibling(target);
    auto const elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(folder / "a-folder");

    struct Case {
        char const* name;
        std::function<void()> leave;
    };
    Case const cases[] = {
        { "a file open to everyone",
            [&] {
                write_file_text(temporary, "stale contents");
                std::filesystem::permissions(temporary, std::filesystem::perms::all);
            } },
        { "a dangling link", [&] { std::filesystem::create_symlink(folder / "nowhere", temporary); } },
        { "a link to another file",
            [&] {
                write_file_text(elsewhere, "not ours");
                std::filesystem::create_symlink(elsewhere, temporary);
            } },
        { "a link to a folder", [&] { std::filesystem::create_directory_symlink(folder / "a-folder", temporary); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        ASSERT_FALSE(replace_file_atomically(target, "new"));
        EXPECT_EQ(file_text(target), "new");
        EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "nowhere"));
    EXPECT_EQ(file_text(elsewhere), "not ours");
    EXPECT_TRUE(std::filesystem::is_empty(folder / "a-folder"));
}

TEST(ReplaceFileAtomically, GivesTheFileTheModeAskedForWhateverTheUmask)
{
    TemporaryFolder folder;
    auto const target = folder / "shared.json";
    mode_t const previous = ::umask(0077);
    auto const failure = replace_file_atomically(target, "x", 0644);
    ::umask(previous);
    ASSERT_FALSE(failure);
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read
            | std::filesystem::perms::others_read);
}

TEST(ReplaceFileAtomically, KeepsTheOldFileWhenTheTemporaryCannotBeWritten)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    write_file_text(target, "old");
    std::filesystem::create_directory(temporary_sibling(target));
    EXPECT_TRUE(replace_file_atomically(target, "new"));
    EXPECT_EQ(file_text(target), "old");
}

TEST(ReplaceFileAtomically, FailsWhenAFolderStandsWhereTheFileGoes)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    std::filesystem::create_directory(target);
    std::filesystem::create_directory(target / "child");
    EXPECT_TRUE(replace_file_atomically(target, "new"));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    EXPECT_FALSE(std::filesystem::exists(temporary_sibling(target)));
}

TEST(ReplaceFileAtomically, FailsWhenTheFolderIsAFile)
{
    TemporaryFolder folder;
    write_file_text(folder / "not-a-folder", "x");
    EXPECT_TRUE(replace_file_atomically(folder / "not-a-folder" / "settings.json", "new"));
}
