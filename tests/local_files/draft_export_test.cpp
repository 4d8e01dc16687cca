/*
 * Tests the draft export. It validates a draft and renders its text under a byte limit, names the
 * file from the draft id and a stamp, and writes it into a downloads folder through the files
 * interface. Most writes use the real file system in a temporary folder. One test injects a
 * failure into each file call, and another runs the write in a child process under a file size
 * limit. Together they check that an export only creates a new file, leaves alone whatever already
 * holds its name, and removes its partial output when it fails.
 */
#include "local_files/draft_export.h"
#include "records/record_io.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/real_files.h"
#include "support/save_failures.h"
#include "support/temporary_folder.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::local_files;
using kavrion::testing::file_text;
using kavrion::testing::TemporaryFolder;
using records::JsonValue;

namespace {

// value() assumes the text parses; every caller passes valid JSON.
JsonValue draft_from(std::string const& text) { return records::parse_json_value(text).value(); }

// A minimal draft that passes every check.
JsonValue valid_draft() { return draft_from(R"({"version":1,"mapId":"ascent","objects":[],"id":"plan"})"); }

// Appends the same element count times to objects; for example, 1001 empty objects go one past the
// accepted count.
JsonValue with_objects(std::size_t count, JsonValue const& element)
{
    auto draft = valid_draft();
    for (std::size_t i = 0; i < count; ++i)
        draft["objects"].push_back(element);
    return draft;
}

// In a child process: a file size limit makes the write fail part of the way.
[[noreturn]] void export_under_a_size_limit(std::filesystem::path const& downloads, JsonValue const& draft)
{
    // With SIGXFSZ ignored, writing past the size limit makes the write fail instead of the signal
    // ending the child.
    std::signal(SIGXFSZ, SIG_IGN);
    // 4096 bytes as both soft and hard limit, far below the 64 KiB note the death test puts in the
    // draft.
    rlimit const limit { 4096, 4096 };
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Stamp 1 fixes the file name. The child exits 0 only when the write fails with the
    // write-failure text, and _exit skips the test framework's exit handlers in the forked child.
    auto const written = write_draft_export_file(kavrion::testing::real_files(), downloads, draft, 1);
    ::_exit(!written.ok() && written.error().text() == export_write_failed_text ? 0 : 1);
}

}

TEST(DraftExport, ChecksTheDraftInOrder)
{
    struct Case {
        char const* name;
        JsonValue draft;
        std::string_view failure; // empty: accepted
    };
    // Listed in check order: not an object, then version and map, then the objects array, its
    // elements and count, then the id. "no map, and nothing else either" fails on the map, so the
    // map is checked before objects and id. Version must be the integer 1, and map ids match
    // case-sensitively. Up to 1000 objects pass whatever their content, but a number among them or
    // a 1001st is refused. The id must be a string, though an empty one passes, and extra members
    // are allowed.
    Case const cases[] = {
        { "array", draft_from("[]"), draft_not_object_text },
        { "null", draft_from("null"), draft_not_object_text },
        { "version 1.0", draft_from(R"({"version":1.0,"mapId":"ascent","objects":[],"id":"a"})"),
            draft_version_or_map_text },
        { "version as text", draft_from(R"({"version":"1","mapId":"ascent","objects":[],"id":"a"})"),
            draft_version_or_map_text },
        { "version 2", draft_from(R"({"version":2,"mapId":"ascent","objects":[],"id":"a"})"),
            draft_version_or_map_text },
        { "map in capitals", draft_from(R"({"version":1,"mapId":"Ascent","objects":[],"id":"a"})"),
            draft_version_or_map_text },
        { "unknown map", draft_from(R"({"version":1,"mapId":"district","objects":[],"id":"a"})"),
            draft_version_or_map_text },
        { "no map, and nothing else either", draft_from(R"({"version":1})"), draft_version_or_map_text },
        { "objects missing", draft_from(R"({"version":1,"mapId":"bind","id":"a"})"), draft_objects_missing_text },
        { "objects as an object", draft_from(R"({"version":1,"mapId":"bind","objects":{},"id":"a"})"),
            draft_objects_missing_text },
        { "a number among the objects", draft_from(R"({"version":1,"mapId":"bind","objects":[{},1],"id":"a"})"),
            draft_objects_invalid_text },
        { "1001 objects", with_objects(1001, JsonValue::object()), draft_objects_invalid_text },
        { "no id", draft_from(R"({"version":1,"mapId":"bind","objects":[]})"), draft_id_missing_text },
        { "numeric id", draft_from(R"({"version":1,"mapId":"bind","objects":[],"id":7})"), draft_id_missing_text },
        { "1000 objects of any content", with_objects(1000, draft_from(R"({"kind":"smoke","at":[1,2]})")), "" },
        { "no objects, other members", draft_from(R"({"version":1,"mapId":"sunset","objects":[],"id":"","x":null})"),
            "" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const text = draft_export_text(c.draft);
        if (c.failure.empty())
            EXPECT_TRUE(text.ok()) << text.error().text();
        else
            EXPECT_EQ(text.ok() ? "(accepted)" : text.error().text(), c.failure);
    }
    // Every map id in draft_map_ids is accepted.
    for (auto const map : draft_map_ids) {
        auto draft = valid_draft();
        draft["mapId"] = std::string(map);
        EXPECT_TRUE(draft_export_text(draft).ok()) << map;
    }
}

TEST(DraftExport, TakesTwoMillionBytesAndNotOneMore)
{
    auto draft = valid_draft();
    // An empty note fixes the size of everything except the note, so the text size is base plus
    // the note's length.
    draft["note"] = "";
    auto const base = draft_export_text(draft)->size();
    // Filling the note with limit minus base copies of 'n' gives text of exactly the limit, since
    // 'n' needs no escaping and adds one byte each.
    draft["note"] = std::string(draft_byte_limit - base, 'n');
    auto const at_limit = draft_export_text(draft);
    ASSERT_TRUE(at_limit.ok());
    // So draft_byte_limit is 2,000,000 bytes, and text of exactly that size passes.
    EXPECT_EQ(at_limit->size(), 2'000'000u);
    draft["note"] = std::string(draft_byte_limit - base + 1, 'n');
    EXPECT_EQ(draft_export_text(draft).error().text(), "草稿超过 2 MB，请减少内容后导出");
}

TEST(DraftExport, NamesTheFileAfterTheIdAndTheStamp)
{
    // Only the id's ASCII letters and digits survive, so "My plan: B/site #2" becomes
    // "MyplanBsite2", and the stamp is written whole.
    EXPECT_EQ(draft_file_name("My plan: B/site #2", 1717171717123456789),
        "Kavrion-Strategy-MyplanBsite2-1717171717123456789.json");
    // An id that filters to nothing, whether all Chinese or empty, is replaced by "draft".
    EXPECT_EQ(draft_file_name("战术", 5), "Kavrion-Strategy-draft-5.json");
    EXPECT_EQ(draft_file_name("", 5), "Kavrion-Strategy-draft-5.json");
    // The id part is capped at 64 characters.
    EXPECT_EQ(draft_file_name(std::string(100, 'q'), 5), "Kavrion-Strategy-" + std::string(64, 'q') + "-5.json");
}

TEST(DraftExport, WritesANewFileWithSortedMembersIntoTheCanonicalFolder)
{
    TemporaryFolder home;
    std::filesystem::create_directories(home / "real");
    // The downloads path reaches the real folder through a link, so the reported path must resolve
    // it.
    std::filesystem::create_directory_symlink(home / "real", home / "link");
    // The folder is created with its parents, and reported by its canonical path.
    auto const downloads = home / "link/Downloads/drafts";
    // Members are out of order and nested, with a non-ASCII key and a duplicate id; the later "My
    // plan" is the value kept.
    auto const draft = draft_from(R"({"z":1,"objects":[{"b":1,"a":{"d":1,"c":2}}],"id":"old","mapId":"bind",)"
                                  R"("version":1,"é":[],"A":{},"id":"My plan"})");

    auto const written = write_draft_export_file(kavrion::testing::real_files(), downloads, draft, 42);
    ASSERT_TRUE(written.ok()) << written.error().text();
    EXPECT_EQ(written->file_name, "Kavrion-Strategy-Myplan-42.json");
    auto const expected_path = std::filesystem::canonical(home / "real") / "Downloads/drafts" / written->file_name;
    EXPECT_EQ(written->path, expected_path.string());
    // Members are sorted at every level by byte order. "A" therefore comes before the lower-case
    // keys, and "é", whose UTF-8 bytes lie above ASCII, comes last. Indentation is two spaces,
    // with no trailing newline.
    EXPECT_EQ(file_text(expected_path), R"({
  "A": {},
  "id": "My plan",
  "mapId": "bind",
  "objects": [
    {
      "a": {
        "c": 2,
        "d": 1
      },
      "b": 1
    }
  ],
  "version": 1,
  "z": 1,
  "é": []
})");
    // The result record serializes path before fileName.
    EXPECT_EQ(records::write_record_compact(*written),
        R"({"path":")" + expected_path.string() + R"(","fileName":"Kavrion-Strategy-Myplan-42.json"})");
}

TEST(DraftExport, NeverReplacesAFileAndNeedsAFolder)
{
    TemporaryFolder downloads;
    auto const existing = downloads / "Kavrion-Strategy-plan-7.json";
    std::ofstream(existing) << "mine";
    EXPECT_EQ(
        write_draft_export_file(kavrion::testing::real_files(), downloads.path(), valid_draft(), 7).error().text(),
        "这个导出文件已存在，请重试");
    EXPECT_EQ(file_text(existing), "mine");

    // A link in the file's place is not followed.
    std::filesystem::create_symlink(downloads / "elsewhere.json", downloads / "Kavrion-Strategy-plan-8.json");
    EXPECT_EQ(
        write_draft_export_file(kavrion::testing::real_files(), downloads.path(), valid_draft(), 8).error().text(),
        "这个导出文件已存在，请重试");
    EXPECT_FALSE(std::filesystem::exists(downloads / "elsewhere.json"));

    // Nor is a pipe opened: the export answers at once.
    ASSERT_EQ(::mkfifo((downloads / "Kavrion-Strategy-plan-10.json").c_str(), 0600), 0);
    EXPECT_EQ(
        write_draft_export_file(kavrion::testing::real_files(), downloads.path(), valid_draft(), 10).error().text(),
        "这个导出文件已存在，请重试");
    EXPECT_EQ(
        std::filesystem::status(downloads / "Kavrion-Strategy-plan-10.json").type(), std::filesystem::file_type::fifo);
    // A file left long ago at the name earlier versions wrote the file under first is a leftover, and
    // goes; anything else there is no writer's in the user's folder, and stays.
    std::ofstream(downloads / "Kavrion-Strategy-plan-11.json.tmp") << "{";
    // make_older backdates the leftover by two minutes.
    ASSERT_TRUE(kavrion::testing::make_older(downloads / "Kavrion-Strategy-plan-11.json.tmp", std::chrono::minutes(2)));
    EXPECT_TRUE(write_draft_export_file(kavrion::testing::real_files(), downloads.path(), valid_draft(), 11));
    EXPECT_TRUE(std::filesystem::is_regular_file(downloads / "Kavrion-Strategy-plan-11.json"));
    EXPECT_FALSE(std::filesystem::exists(downloads / "Kavrion-Strategy-plan-11.json.tmp"));
    // The fifo stays, yet the export still succeeds, so that name does not stop the file from
    // being written.
    ASSERT_EQ(::mkfifo((downloads / "Kavrion-Strategy-plan-12.json.tmp").c_str(), 0600), 0);
    EXPECT_TRUE(write_draft_export_file(kavrion::testing::real_files(), downloads.path(), valid_draft(), 12));
    EXPECT_EQ(std::filesystem::status(downloads / "Kavrion-Strategy-plan-12.json.tmp").type(),
        std::filesystem::file_type::fifo);

    // A downloads path that is a regular file, or lies below one, is reported as an inaccessible
    // downloads folder.
    std::ofstream(downloads / "file") << "";
    EXPECT_EQ(
        write_draft_export_file(kavrion::testing::real_files(), downloads / "file", valid_draft(), 9).error().text(),
        "下载目录暂时无法访问");
    EXPECT_EQ(write_draft_export_file(kavrion::testing::real_files(), downloads / "file/below", valid_draft(), 9)
                  .error()
                  .text(),
        "下载目录暂时无法访问");
}

TEST(DraftExport, EachStepOfTheWriteFailsWithItsOwnText)
{
    TemporaryFolder downloads;
    // The file's expected full location, with the temporary folder resolved.
    auto const path = std::filesystem::canonical(downloads.path()) / "Kavrion-Strategy-plan-3.json";
    // Each case fails one file call: making the folders, creating the temporary, the flushed
    // write, or linking it to its name. A link that fails because the name exists gets the
    // already-exists text; any other link error gets the same text as a failed create.
    kavrion::testing::SaveFailure const cases[] = {
        { "the folder", { .call = files::FileCall::MakeFolders }, "下载目录暂时无法访问" },
        { "the temporary", { .call = files::FileCall::CreateNew }, "无法创建导出文件，请检查下载目录权限" },
        { "the write", { .call = files::FileCall::WriteFlushed }, "草稿导出失败，请检查磁盘空间后重试" },
        { "the name", { .call = files::FileCall::Link }, "无法创建导出文件，请检查下载目录权限" },
        { "the name taken meanwhile",
            { .call = files::FileCall::Link, .error = std::make_error_code(std::errc::file_exists) },
            "这个导出文件已存在，请重试" },
    };
    kavrion::testing::expect_save_failures(path, cases,
        [&](auto const& files) { return write_draft_export_file(*files, downloads.path(), valid_draft(), 3); });
    // After all the injected failures the folder is empty, so a temporary created before a later
    // step failed was removed.
    EXPECT_TRUE(std::filesystem::is_empty(downloads.path())) << "no temporary is left behind";
}

TEST(DraftExportDeathTest, AFileThatCannotBeWrittenWholeIsRemoved)
{
    // With the fast style the child is forked at EXPECT_EXIT and writes into this test's folder;
    // the threadsafe style reruns the test from its start and would make a different folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    TemporaryFolder downloads;
    auto draft = valid_draft();
    // A 64 KiB note is far past the 4096-byte limit, so the write is cut off part of the way.
    draft["note"] = std::string(64 * 1024, 'n');
    EXPECT_EXIT(export_under_a_size_limit(downloads.path(), draft), ::testing::ExitedWithCode(0), "");
    // The partly written file was not left in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(downloads.path()));
}
