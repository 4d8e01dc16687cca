#include "common/files.h"
#include "support/temporary_folder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavrion;
using kavrion::testing::TemporaryFolder;

namespace {

void write_plain(std::filesystem::path const& path, std::string const& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_plain(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

}

TEST(ReadFileBounded, ReadsARegularFileWithinTheLimit)
{
    TemporaryFolder folder;
    write_plain(folder / "a.json", "{\"a\":1}");
    auto read = read_file_bounded(folder / "a.json", 7);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytes, "{\"a\":1}");
}

TEST(ReadFileBounded, RefusesWhatIsNotAPlainFileWithinTheLimit)
{
    TemporaryFolder folder;
    write_plain(folder / "big", std::string(9, 'x'));
    write_plain(folder / "target", "secret");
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
    write_plain(target, "old contents that are longer");
    ASSERT_FALSE(replace_file_atomically(target, "new"));
    EXPECT_EQ(read_plain(target), "new");
    EXPECT_FALSE(std::filesystem::exists(temporary_sibling(target)));
}

TEST(ReplaceFileAtomically, KeepsTheOldFileWhenTheTemporaryCannotBeWritten)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    write_plain(target, "old");
    std::filesystem::create_directory(temporary_sibling(target));
    EXPECT_TRUE(replace_file_atomically(target, "new"));
    EXPECT_EQ(read_plain(target), "old");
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
    write_plain(folder / "not-a-folder", "x");
    EXPECT_TRUE(replace_file_atomically(folder / "not-a-folder" / "settings.json", "new"));
}
