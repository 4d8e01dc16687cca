/*
 * Checks load_record_file and save_record_file through a small Word record whose RecordFile gives
 * a distinct text to each failure, so every case is told apart by its text. Loading runs on real
 * files, and saving runs once on real files. Later cases use FakeFiles, where a planned call fails
 * at each step of the save.
 */
#include "platform/files/fake/fake_files.h"
#include "platform/files/record_file.h"
#include "support/file_text.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

using namespace kavrion;
using namespace kavrion::files;
using kavrion::testing::file_text;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;

namespace {

namespace fs = std::filesystem;

// A record of one word, kept as "word:<it>"; the word "throw" cannot be written.
struct Word {
    std::string text;
};

Result<Word> word_from_text(std::string_view text)
{
    if (!text.starts_with("word:"))
        return Error("not a word");
    // substr(5) skips the five characters of the prefix, so word:hello reads as hello.
    return Word { std::string(text.substr(5)) };
}

std::string word_text(Word const& word)
{
    // Lets a save fail at serialising without any file call failing.
    if (word.text == "throw")
        throw std::runtime_error("no text");
    return "word:" + word.text;
}

// The limit is 16 bytes: word:hello is 10 and fits, while word: with twelve x is 17 and is too
// large. Refusing links makes even a link to the good file fail.
constexpr RecordFile<Word> word_file {
    .max_bytes = 16,
    .links = FileLinks::Refuse,
    .read = word_from_text,
    .write = word_text,
    .texts = {
        .not_regular_file = "not a regular file",
        .too_large = "too large",
        .unreadable = "unreadable",
        .read_failed = "read failed",
        .invalid = "invalid",
        .no_folder = "no folder",
        .folder_not_created = "folder not created",
        .not_serialised = "not serialised",
        .not_opened = "not opened",
        .not_written = "not written",
        .not_replaced = "not replaced",
    },
};

}

TEST(RecordFile, LoadsTheRecordAndTellsAMissingFileFromABadOne)
{
    TemporaryFolder folder;
    write_file_text(folder / "good", "word:hello");
    write_file_text(folder / "other", "hello");
    write_file_text(folder / "long", "word:" + std::string(12, 'x'));
    fs::create_symlink(folder / "good", folder / "link");
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::string const name_too_long(300, 'n'); // no file can be opened by it

    struct Case {
        char const* name;
        std::optional<std::string> word; // the word read, when it is read
        char const* text; // the failure, when it fails
    };
    // A missing file loads successfully as no record, unlike a file that is there but wrong.
    Case const cases[] = {
        { "good", "hello", nullptr },
        { "absent", std::nullopt, nullptr },
        { "other", std::nullopt, "invalid" },
        { "long", std::nullopt, "too large" },
        { "link", std::nullopt, "not a regular file" },
        { "folder", std::nullopt, "not a regular file" },
        { "pipe", std::nullopt, "not a regular file" },
        { name_too_long.c_str(), std::nullopt, "unreadable" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const loaded = load_record_file(kavrion::testing::real_files(), folder / c.name, word_file);
        ASSERT_EQ(loaded.ok(), c.text == nullptr);
        if (!loaded) {
            EXPECT_EQ(loaded.error().text(), c.text);
            continue;
        }
        // A successful load holds an optional record, which is empty when the file was absent.
        EXPECT_EQ(*loaded ? std::optional((*loaded)->text) : std::nullopt, c.word);
    }

    FakeFiles files;
    // The planned Read fails, so even the good file gives the read-failed text.
    files.plan({ .call = FileCall::Read });
    EXPECT_EQ(load_record_file(files, folder / "good", word_file).error().text(), "read failed");
}

TEST(RecordFile, SavesIntoAPrivateFolderAndNamesEachFailure)
{
    TemporaryFolder folder;
    auto const path = folder / "settings" / "word.json";
    ASSERT_TRUE(save_record_file(kavrion::testing::real_files(), path, Word { "hello" }, word_file));
    EXPECT_EQ(file_text(path), "word:hello");
    // The missing settings folder was created with mode 0700.
    EXPECT_EQ(fs::status(path.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    write_file_text(folder / "file", "");
    struct Case {
        char const* name;
        fs::path path;
        std::string word;
        std::optional<FileCall> failing;
        char const* text;
    };
    // A bare name has no parent folder, and a regular file where the folder goes blocks creating
    // it. The last three fail, in turn, the temporary's creation, its flushed write and the rename
    // over the path.
    Case const cases[] = {
        { "no folder", "word.json", "x", std::nullopt, "no folder" },
        { "a file where the folder goes", folder / "file" / "word.json", "x", std::nullopt, "folder not created" },
        { "a record without text", path, "throw", std::nullopt, "not serialised" },
        { "the temporary", path, "x", FileCall::CreateNew, "not opened" },
        { "the write", path, "x", FileCall::WriteFlushed, "not written" },
        { "the move", path, "x", FileCall::Rename, "not replaced" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFiles files;
        if (c.failing)
            files.plan({ .call = *c.failing });
        auto const saved = save_record_file(files, c.path, Word { c.word }, word_file);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().text(), c.text);
    }
    // After every failing case, the file still holds the record from the first save.
    EXPECT_EQ(file_text(path), "word:hello");
}
