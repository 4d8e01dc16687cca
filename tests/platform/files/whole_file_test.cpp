#include "platform/files/fake/fake_files.h"
#include "platform/files/whole_file.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavrion;
using namespace kavrion::files;
using kavrion::testing::file_text;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;

namespace {

namespace fs = std::filesystem;

constexpr auto owner_only = fs::perms::owner_read | fs::perms::owner_write;

bool is_absent(fs::path const& path) { return !fs::exists(fs::symlink_status(path)); }

fs::perms mode_of(fs::path const& path) { return fs::status(path).permissions() & fs::perms::all; }

}

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    write_file_text(target, "old contents that are longer");
    ASSERT_FALSE(replace_file(linux_files(), target, "new"));
    EXPECT_EQ(file_text(target), "new");
    EXPECT_TRUE(is_absent(temporary_sibling(target)));
}

TEST(ReplaceFile, WritesThroughTheTemporaryItIsGiven)
{
    TemporaryFolder folder;
    auto const target = folder / "card.png";
    auto const temporary = folder / ".kavrion-card-12-345.tmp";
    FakeFiles files;
    ASSERT_FALSE(replace_file(files, target, "png", { .temporary = temporary }));
    EXPECT_EQ(file_text(target), "png");
    EXPECT_EQ(files.calls(FileCall::CreateNew, temporary), 1);
    EXPECT_EQ(files.calls(FileCall::Rename, temporary), 1);
    EXPECT_EQ(files.calls(FileCall::FlushFolder, folder.path()), 1);
    EXPECT_TRUE(is_absent(temporary));
    EXPECT_TRUE(is_absent(temporary_sibling(target)));
}

// What an earlier run or another program left at the ".tmp" name is removed, never followed, and
// never lends its mode to the new file.
TEST(ReplaceFile, ClearsAStaleTemporaryWithoutFollowingIt)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    auto const temporary = temporary_sibling(target);
    auto const elsewhere = folder / "elsewhere";
    fs::create_directory(folder / "a-folder");

    struct Case {
        char const* name;
        std::function<void()> leave;
    };
    Case const cases[] = {
        { "a file open to everyone",
            [&] {
                write_file_text(temporary, "stale contents");
                fs::permissions(temporary, fs::perms::all);
            } },
        { "a dangling link", [&] { fs::create_symlink(folder / "nowhere", temporary); } },
        { "a link to another file",
            [&] {
                write_file_text(elsewhere, "not ours");
                fs::create_symlink(elsewhere, temporary);
            } },
        { "a link to a folder", [&] { fs::create_directory_symlink(folder / "a-folder", temporary); } },
        { "a pipe", [&] { ASSERT_EQ(::mkfifo(temporary.c_str(), 0666), 0); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave();
        ASSERT_FALSE(replace_file(linux_files(), target, "new"));
        EXPECT_EQ(file_text(target), "new");
        EXPECT_EQ(mode_of(target), owner_only);
        EXPECT_TRUE(is_absent(temporary));
    }
    EXPECT_TRUE(is_absent(folder / "nowhere"));
    EXPECT_EQ(file_text(elsewhere), "not ours");
    EXPECT_TRUE(fs::is_empty(folder / "a-folder"));
}

TEST(ReplaceFile, GivesTheFileTheModeAskedForWhateverTheUmask)
{
    TemporaryFolder folder;
    auto const target = folder / "shared.json";
    mode_t const previous = ::umask(0077);
    auto const failure = replace_file(linux_files(), target, "x", { .mode = 0644 });
    ::umask(previous);
    ASSERT_FALSE(failure);
    EXPECT_EQ(mode_of(target), owner_only | fs::perms::group_read | fs::perms::others_read);
}

TEST(ReplaceFile, FailuresNameTheirStepAndKeepTheOldFile)
{
    TemporaryFolder folder;
    write_file_text(folder / "not-a-folder", "x");
    struct Case {
        char const* name;
        fs::path target;
        std::function<void()> prepare;
        ReplaceStep step;
    };
    Case const cases[] = {
        { "a folder at the temporary name", folder / "a.json", [&] { fs::create_directories(folder / "a.json.tmp"); },
            ReplaceStep::OpenTemporary },
        { "a folder where the file goes", folder / "b.json",
            [&] { fs::create_directories(folder / "b.json" / "child"); }, ReplaceStep::Move },
        { "a file where the folder goes", folder / "not-a-folder" / "c.json", [] {}, ReplaceStep::OpenTemporary },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        auto const failure = replace_file(linux_files(), c.target, "new");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, c.step);
        EXPECT_FALSE(fs::is_regular_file(c.target));
        EXPECT_FALSE(fs::is_regular_file(temporary_sibling(c.target)));
    }
}

// Every step in turn fails: the old file stays whole and no temporary is left. A failed folder
// flush comes after the new file is in place, and is what a reader finds.
TEST(ReplaceFile, EachFailingStepOfTheFakeKeepsTheOldFile)
{
    TemporaryFolder folder;
    auto const target = folder / "index.json";
    struct Case {
        FileCall failing;
        std::optional<ReplaceStep> step;
        char const* left;
    };
    Case const cases[] = {
        { FileCall::RemoveFile, ReplaceStep::OpenTemporary, "old" },
        { FileCall::CreateNew, ReplaceStep::OpenTemporary, "old" },
        { FileCall::WriteFlushed, ReplaceStep::Write, "old" },
        { FileCall::Rename, ReplaceStep::Move, "old" },
        { FileCall::FlushFolder, std::nullopt, "new" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failing));
        write_file_text(target, "old");
        FakeFiles files;
        files.plan({ .call = c.failing, .error = std::make_error_code(std::errc::no_space_on_device) });
        auto const failure = replace_file(files, target, "new");
        EXPECT_EQ(failure.has_value(), c.step.has_value());
        if (failure && c.step) {
            EXPECT_EQ(failure->step, *c.step);
            EXPECT_EQ(failure->error, std::errc::no_space_on_device);
        }
        EXPECT_EQ(file_text(target), c.left);
        EXPECT_TRUE(is_absent(temporary_sibling(target)));
    }
}

TEST(CreateFile, WritesANewFileWithTheModeAskedFor)
{
    TemporaryFolder folder;
    auto const target = folder / "journal.json";
    ASSERT_FALSE(create_file(linux_files(), target, "first", { .mode = 0644 }));
    EXPECT_EQ(file_text(target), "first");
    EXPECT_EQ(mode_of(target), owner_only | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(fs::hard_link_count(target), 1u);
    EXPECT_TRUE(is_absent(temporary_sibling(target)));
}

TEST(CreateFile, NeverReplacesWhatIsThere)
{
    TemporaryFolder folder;
    write_file_text(folder / "elsewhere", "not ours");
    struct Case {
        char const* name;
        std::function<void(fs::path const&)> plant;
    };
    Case const cases[] = {
        { "a file", [](fs::path const& at) { write_file_text(at, "mine"); } },
        { "a link to a file", [&](fs::path const& at) { fs::create_symlink(folder / "elsewhere", at); } },
        { "a dangling link", [&](fs::path const& at) { fs::create_symlink(folder / "nowhere", at); } },
        { "a folder", [](fs::path const& at) { fs::create_directory(at); } },
        { "a pipe", [](fs::path const& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const target = folder / c.name;
        c.plant(target);
        auto const status_before = fs::symlink_status(target).type();
        auto const failure = create_file(linux_files(), target, "new");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, ReplaceStep::Link);
        EXPECT_EQ(failure->error, std::errc::file_exists);
        EXPECT_EQ(fs::symlink_status(target).type(), status_before);
        EXPECT_TRUE(is_absent(temporary_sibling(target)));
    }
    EXPECT_EQ(file_text(folder / "a file"), "mine");
    EXPECT_EQ(file_text(folder / "elsewhere"), "not ours");
    EXPECT_TRUE(is_absent(folder / "nowhere"));
}

TEST(CreateFile, AFailedWriteLeavesNeitherFileNorTemporary)
{
    TemporaryFolder folder;
    auto const target = folder / "journal.json";
    FakeFiles files;
    files.plan({ .call = FileCall::WriteFlushed, .path = temporary_sibling(target) });
    auto const failure = create_file(files, target, "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, ReplaceStep::Write);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(WriteFileFlushed, CreatesOrEmptiesOnlyARegularFile)
{
    TemporaryFolder folder;
    write_file_text(folder / "file", "old contents that are longer");
    write_file_text(folder / "elsewhere", "not ours");
    fs::create_symlink(folder / "elsewhere", folder / "link");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        char const* name;
        bool written;
    };
    Case const cases[] = { { "new", true }, { "file", true }, { "link", false }, { "pipe", false } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const error = write_file_flushed(linux_files(), folder / c.name, "marker");
        EXPECT_EQ(!error, c.written) << error.message();
    }
    EXPECT_EQ(file_text(folder / "new"), "marker");
    EXPECT_EQ(file_text(folder / "file"), "marker");
    EXPECT_TRUE(fs::is_symlink(folder / "link"));
    EXPECT_EQ(file_text(folder / "elsewhere"), "not ours");
    EXPECT_EQ(fs::status(folder / "pipe").type(), fs::file_type::fifo);
}

// Of the calls of a kind, on a path when one is named, the nth fails and `times - 1` after it.
TEST(FakeFiles, FailsTheCallsItIsToldTo)
{
    TemporaryFolder folder;
    write_file_text(folder / "a", "");
    FakeFiles files;
    files.plan({ .call = FileCall::Rename, .nth = 2, .times = 2 });
    files.plan({ .call = FileCall::Status, .path = folder / "b", .times = every_call });
    std::vector<bool> renamed;
    for (int turn = 0; turn < 5; ++turn)
        renamed.push_back(!files.rename(folder / (turn % 2 ? "b" : "a"), folder / (turn % 2 ? "a" : "b")));
    EXPECT_EQ(renamed, (std::vector { true, false, false, true, true }));
    EXPECT_EQ(files.status(folder / "b").kind, EntryKind::Unreadable);
    EXPECT_EQ(files.status(folder / "a").kind, EntryKind::Missing);
    EXPECT_EQ(files.calls(FileCall::Rename), 5);
    EXPECT_EQ(files.calls(FileCall::Status, folder / "a"), 1);
}
