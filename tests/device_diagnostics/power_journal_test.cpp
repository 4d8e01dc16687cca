// The power recovery journal on disk: what a read makes of each file, and a write that never
// replaces a journal and leaves nothing partial behind.

#include "device_diagnostics/power_journal.h"
#include "platform/files/fake/fake_files.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavrion;
using namespace kavrion::device_diagnostics;
using kavrion::testing::file_text;
using kavrion::testing::write_file_text;

namespace {

// Lower-case, unbraced GUID texts: the only spelling the content check accepts, as the upper-case
// and braced cases show.
constexpr std::string_view saver = "a1841308-3541-4fab-bc81-f71556f20b4a";
constexpr std::string_view balanced = "381b4222-f694-41f0-9685-ff5bb260df2e";

// Builds the object form with its five keys in a fixed order; version and createdAtMs go in
// unquoted, so a case can pass any number text for them.
std::string journal_text(std::string_view previous = saver, std::string_view target = balanced,
    std::string_view name = "节能", std::string_view version = "1", std::string_view created = "1700000000000")
{
    return std::string(R"({"version":)") + std::string(version) + R"(,"previousSchemeId":")" + std::string(previous)
        + R"(","previousSchemeName":")" + std::string(name) + R"(","targetSchemeId":")" + std::string(target)
        + R"(","createdAtMs":)" + std::string(created) + "}";
}

// The record that journal_text() describes with its defaults, field for field.
records::PowerJournal const sample { 1, std::string(saver), "节能", std::string(balanced), 1700000000000 };

struct PowerJournalFile : ::testing::Test {
    kavrion::testing::TemporaryFolder folder;
    std::filesystem::path path = folder / "device-power-recovery-v1.json";
    // Passed to every read and write; plan() on it makes a chosen file call fail.
    files::FakeFiles files;
};

// What is at the path: none for nothing; else the text written there.
struct ReadCase {
    char const* name;
    std::optional<std::string> bytes;
    char const* text; // empty: the journal reads
};

}

TEST_F(PowerJournalFile, ReadsEachFileAsTheRulesSay)
{
    std::string const padded = journal_text(saver, balanced, "节能");
    // Pads the default journal with trailing spaces to exactly 4096 bytes: a journal of 190 bytes
    // would get 3906 spaces. One more space gives the 4097 case, which gets its own text rather
    // than a parse failure's, so size is judged apart from the JSON.
    std::string const at_limit = padded + std::string(4096 - padded.size(), ' ');
    // Apart from the size cases, rejections come in two kinds: broken JSON (empty, an extra or
    // repeated key, trailing text) and JSON with bad content (a version other than 1, an
    // upper-case or braced GUID, the GUIDs swapped, a name over 1024 bytes). A five-element array
    // in key order also reads, and createdAtMs takes the full unsigned 64-bit range.
    ReadCase const cases[] = {
        { "a journal", journal_text(), "" },
        { "4096 bytes", at_limit, "" },
        { "4097 bytes", at_limit + " ", "电源恢复记录无效" },
        { "empty", std::string(), "电源恢复记录损坏" },
        { "a sixth key", padded.substr(0, padded.size() - 1) + R"(,"extra":1})", "电源恢复记录损坏" },
        { "a key twice", padded.substr(0, padded.size() - 1) + R"(,"version":1})", "电源恢复记录损坏" },
        { "trailing text", padded + "x", "电源恢复记录损坏" },
        { "the array form",
            std::string("[1,\"") + std::string(saver) + "\",\"节能\",\"" + std::string(balanced) + "\",5]", "" },
        { "version 2", journal_text(saver, balanced, "节能", "2"), "电源恢复记录内容无效" },
        { "an upper-case GUID", journal_text("A1841308-3541-4FAB-BC81-F71556F20B4A"), "电源恢复记录内容无效" },
        { "a braced GUID", journal_text("{a1841308-3541-4fab-bc81-f71556f20b4a}"), "电源恢复记录内容无效" },
        { "the GUIDs swapped", journal_text(balanced, saver), "电源恢复记录内容无效" },
        { "a name of 1024 bytes", journal_text(saver, balanced, std::string(1024, 'n')), "" },
        { "a name of 1025 bytes", journal_text(saver, balanced, std::string(1025, 'n')), "电源恢复记录内容无效" },
        { "createdAtMs 0", journal_text(saver, balanced, "节能", "1", "0"), "" },
        { "createdAtMs u64 max", journal_text(saver, balanced, "节能", "1", "18446744073709551615"), "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file; an empty string in bytes still writes an empty file,
        // which differs from having no file at all.
        std::filesystem::remove(path);
        if (c.bytes)
            write_file_text(path, *c.bytes);
        auto const read = power_journal_read(files, path);
        // An empty expected text means the journal must read and hold a record.
        if (*c.text) {
            ASSERT_FALSE(read.ok());
            EXPECT_EQ(read.error().text(), c.text);
        } else {
            ASSERT_TRUE(read.ok()) << read.error().text();
            ASSERT_TRUE(read->has_value());
        }
    }
}

TEST_F(PowerJournalFile, NothingThereIsNoJournalAndOtherThingsThereCannotBeRead)
{
    // No file is not an error: the read succeeds with no record.
    auto const missing = power_journal_read(files, path);
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing->has_value());

    struct Case {
        char const* name;
        void (*make)(std::filesystem::path const& path, std::filesystem::path const& folder);
    };
    Case const cases[] = {
        { "a folder", [](auto const& at, auto const&) { std::filesystem::create_directory(at); } },
        { "a link to a journal",
            [](auto const& at, auto const& base) {
                write_file_text(base / "elsewhere.json", journal_text());
                // Refused even though the link's target is a valid journal.
                std::filesystem::create_symlink(base / "elsewhere.json", at);
            } },
        { "a pipe", [](auto const& at, auto const&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all because the folder case leaves a directory at the path; on the link it
        // removes only the link.
        std::filesystem::remove_all(path);
        c.make(path, folder.path());
        auto const read = power_journal_read(files, path);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().text(), "无法读取电源恢复记录");
    }
}

TEST_F(PowerJournalFile, AWriteCreatesTheJournalAndItsFoldersButNeverReplacesOne)
{
    auto const nested = folder / "roaming" / "Kavrion" / "device-power-recovery-v1.json";
    ASSERT_TRUE(power_journal_write(files, nested, sample).ok());
    auto const back = power_journal_read(files, nested);
    ASSERT_TRUE(back.ok() && back->has_value());
    EXPECT_EQ(**back, sample);

    auto const before = file_text(nested);
    auto other = sample;
    other.created_at_ms = 5;
    // Same path, different record: the write refuses and the file's bytes stay exactly as before.
    auto const again = power_journal_write(files, nested, other);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error().text(), "无法保存恢复记录，未改动系统设置");
    EXPECT_EQ(file_text(nested), before);
}

TEST_F(PowerJournalFile, AFailedReadHasItsOwnText)
{
    write_file_text(path, journal_text());
    // The file exists and is valid, so only the planned Read failure can fail this, and it gets a
    // text distinct from the wrong-kind-of-file cases.
    files.plan({ .call = files::FileCall::Read, .path = path });
    auto const read = power_journal_read(files, path);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().text(), "电源恢复记录读取失败");
}

TEST_F(PowerJournalFile, AWriteFailsWhereAFileTakesTheFoldersPlace)
{
    // A regular file where the journal's folder must go makes folder creation fail before anything
    // is written.
    write_file_text(folder / "roaming", "a file");
    auto const written = power_journal_write(files, folder / "roaming" / "device-power-recovery-v1.json", sample);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().text(), "无法创建恢复目录，未改动系统设置");
}

TEST_F(PowerJournalFile, AStaleOrPartialTemporaryFileNeitherReadsNorBlocksTheNextWrite)
{
    // The staging name this test assumes the write uses: the journal path plus .tmp.
    auto const temporary = path.string() + ".tmp";
    struct Case {
        char const* name;
        void (*make)(std::filesystem::path const& temporary, std::filesystem::path const& folder);
    };
    Case const cases[] = {
        { "a partial file", [](auto const& at, auto const&) { write_file_text(at, R"({"version":1,"prev)"); } },
        { "a link",
            [](auto const& at, auto const& base) {
                write_file_text(base / "target", "kept");
                std::filesystem::create_symlink(base / "target", at);
            } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path);
        c.make(temporary, folder.path());
        // The leftover is backdated two minutes; neither the read nor the write that follows may
        // be stopped by it.
        ASSERT_TRUE(kavrion::testing::make_older(temporary, std::chrono::minutes(2)));
        auto const none = power_journal_read(files, path);
        ASSERT_TRUE(none.ok());
        EXPECT_FALSE(none->has_value());
        ASSERT_TRUE(power_journal_write(files, path, sample).ok());
        auto const back = power_journal_read(files, path);
        ASSERT_TRUE(back.ok() && back->has_value());
        EXPECT_EQ(**back, sample);
        // symlink_status counts a link left there even if its target is gone; after the write
        // nothing remains at the temporary name.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
    }
    // The link's target is untouched, so the write removed the link rather than writing through
    // it.
    EXPECT_EQ(file_text(folder / "target"), "kept");
}
