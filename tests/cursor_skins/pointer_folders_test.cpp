/*
 * Tests how a pack's pointer files are laid out on disk and later pruned. cursor_pointer_folder
 * writes a pack into data/cursors under a folder named for the pack id and its 16-hex-digit
 * content hash, going through a per-process staging folder. A second call with the same files must
 * change nothing, or repair only the file that differs. cursor_dirs_prune_unused removes pack and
 * staging folders under that root that no registry pointer value names, except a folder passed to
 * keep. FakeFiles counts each step's file calls, and inode-and-mtime stamps show whether a file
 * was replaced or rewritten.
 */
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/pointer_folders.h"
#include "cursor_skins/pointer_prune.h"
#include "platform/files/fake/fake_files.h"
#include "platform/registry/fake_registry.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavrion::cursor_skins;
using kavrion::files::FakeFiles;
using kavrion::files::FileCall;
using kavrion::files::FileFault;
using kavrion::registry::FakeRegistry;
using kavrion::testing::file_text;
using kavrion::testing::names_in;
using kavrion::testing::ScopedEnvironment;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;
namespace fs = std::filesystem;

namespace {

// Builds 15 files, role0 to role14, with odd roles ending .cur and even ones .ani. File n holds
// 100+n bytes, each equal to n (role3 is 103 bytes of 3), so no two files share a name, size or
// content.
std::vector<PointerFile> pack_files()
{
    std::vector<PointerFile> files;
    for (int role = 0; role < 15; ++role)
        files.push_back({ "role" + std::to_string(role) + (role % 2 ? ".cur" : ".ani"),
            Bytes(100 + role, static_cast<std::uint8_t>(role)) });
    return files;
}

// Turns bytes into a string so they compare directly with what file_text returns.
std::string text_of(Bytes const& bytes) { return { bytes.begin(), bytes.end() }; }

// A renamed-in replacement gets a new inode and an in-place rewrite a new modification time, so an
// equal stamp means neither happened.
struct FileStamp {
    ino_t inode;
    timespec modified;
    bool operator==(FileStamp const& other) const
    {
        return inode == other.inode && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec;
    }
};

// lstat stamps a link itself rather than what it names. A failed call is recorded as a test
// failure, and the zeroed stat is then returned.
FileStamp stamp(fs::path const& path)
{
    struct stat info { };
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return { info.st_ino, info.st_mtim };
}

// Defaults to this test's own pid; the prune fixture plants the same name pattern for pids 1 and
// 2.
fs::path staging_folder(fs::path const& data, int pid = ::getpid())
{
    return data / "cursors" / (".staging-jett-" + std::to_string(pid));
}

}

TEST(CursorPackHash, IsFnv1aOverNamesAndContents)
{
    // Nothing is fed in, so the empty pack hashes to the FNV-1a 64-bit offset basis.
    EXPECT_EQ(cursor_pack_hash({}), 14695981039346656037ULL);
    // FNV-1a 64 of "a" and of "ab": one file named "a" holding "b" hashes as "ab".
    std::vector<PointerFile> const one { { "a", {} } };
    EXPECT_EQ(cursor_pack_hash(one), 0xaf63dc4c8601ec8cULL);
    std::vector<PointerFile> const two { { "a", { 'b' } } };
    EXPECT_EQ(cursor_pack_hash(two), 0x089c4407b545986aULL);
}

TEST(CursorFilesInstall, MakesTheFolderOnceAndReusesIt)
{
    TemporaryFolder data;
    FakeFiles files;
    auto const pointer_files = pack_files();
    // Sixteen hex digits plus the terminator. %016llx zero-pads, so a hash whose top byte is 0x0a
    // still gives 16 lowercase digits.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(cursor_pack_hash(pointer_files)));
    // A leftover staging folder for this very pid, with a subfolder inside, must be cleared before
    // the install can stage there.
    fs::create_directories(staging_folder(data.path()) / "old");

    auto const installed = cursor_pointer_folder(files, data.path(), "jett", pointer_files);
    ASSERT_TRUE(installed.ok()) << installed.error().text();
    EXPECT_EQ(*installed, data.path() / "cursors" / (std::string("jett-") + hash));
    EXPECT_FALSE(fs::exists(staging_folder(data.path()))) << "the leftover staging folder went";
    EXPECT_EQ(std::distance(fs::directory_iterator(*installed), fs::directory_iterator()), 15);
    for (auto const& file : pointer_files)
        EXPECT_EQ(file_text(*installed / file.name), text_of(file.bytes)) << file.name;

    std::vector<FileStamp> before;
    for (auto const& file : pointer_files)
        before.push_back(stamp(*installed / file.name));
    // Counts restart here, so the second call is judged only by its own calls.
    files.forget_calls();
    auto const again = cursor_pointer_folder(files, data.path(), "jett", pointer_files);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *installed);
    for (std::size_t at = 0; at < pointer_files.size(); ++at)
        EXPECT_EQ(stamp(*installed / pointer_files[at].name), before[at]) << pointer_files[at].name;
    // None of the writing calls happens, so a pack already in place is only read.
    for (auto const call : { FileCall::CreateNew, FileCall::OpenTruncated, FileCall::Rename, FileCall::MakeFolders })
        EXPECT_EQ(files.calls(call), 0);
}

TEST(CursorFilesInstall, RepairsOnlyTheFileThatDiffers)
{
    // Both a removed file and an overwritten one must be noticed. role3 is the damaged file, and
    // role4 is watched as a bystander.
    for (bool const deleted : { false, true }) {
        SCOPED_TRACE(deleted ? "deleted" : "changed");
        TemporaryFolder data;
        FakeFiles files;
        auto const pointer_files = pack_files();
        auto const folder = cursor_pointer_folder(files, data.path(), "jett", pointer_files).value();
        auto const damaged = folder / pointer_files[3].name;
        if (deleted)
            fs::remove(damaged);
        else
            write_file_text(damaged, "changed");
        auto const untouched = stamp(folder / pointer_files[4].name);

        files.forget_calls();
        auto const repaired = cursor_pointer_folder(files, data.path(), "jett", pointer_files);
        ASSERT_TRUE(repaired.ok());
        EXPECT_EQ(file_text(damaged), text_of(pointer_files[3].bytes));
        // Exactly one rename happens, and it lands on the damaged path, so the repair is staged
        // and swapped in while no other file moves.
        EXPECT_EQ(files.calls(FileCall::Rename), 1);
        EXPECT_EQ(files.calls(FileCall::Rename, damaged), 1);
        EXPECT_EQ(stamp(folder / pointer_files[4].name), untouched);
    }
}

TEST(CursorFilesInstall, FailuresLeaveNoStagingFolder)
{
    auto const pointer_files = pack_files();
    struct Case {
        char const* name;
        std::function<void(fs::path const& data, FakeFiles& files)> arrange;
        char const* text;
    };
    // The first two cases install the pack for real, then put the wrong kind of entry where the
    // folder or one file belongs. The third plans a failing flushed write. The fourth blocks
    // data/cursors itself with a file, which gives the separate folder-creation text.
    Case const cases[] = {
        { "a file where the pack folder goes",
            [&](fs::path const& data, FakeFiles&) {
                auto const folder
                    = cursor_pointer_folder(kavrion::testing::real_files(), data, "jett", pointer_files).value();
                fs::remove_all(folder);
                write_file_text(folder, "");
            },
            "指针文件未能写入磁盘，未改动系统设置" },
        { "a folder where a pointer file goes",
            [&](fs::path const& data, FakeFiles&) {
                auto const folder
                    = cursor_pointer_folder(kavrion::testing::real_files(), data, "jett", pointer_files).value();
                fs::remove(folder / pointer_files[2].name);
                fs::create_directory(folder / pointer_files[2].name);
            },
            "指针文件未能写入磁盘，未改动系统设置" },
        { "a file write fails",
            [](fs::path const&, FakeFiles& files) {
                files.plan({ FileCall::WriteFlushed, std::nullopt, 5 });
            },
            "指针文件未能写入磁盘，未改动系统设置" },
        { "a file where the root goes", [](fs::path const& data, FakeFiles&) { write_file_text(data / "cursors", ""); },
            "无法创建指针文件夹，未改动系统设置" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder data;
        FakeFiles files;
        c.arrange(data.path(), files);
        auto const installed = cursor_pointer_folder(files, data.path(), "jett", pointer_files);
        ASSERT_FALSE(installed.ok());
        EXPECT_EQ(installed.error().text(), c.text);
        // Whichever step failed, no staging folder for this pid remains.
        EXPECT_FALSE(fs::exists(staging_folder(data.path())));
    }
}

namespace {

// A folder of the user's that a link in the data folder may name: what it holds must stay.
struct UserFolder {
    TemporaryFolder folder;

    // Two subfolders and a loose file, so any removal through a link shows up as a missing name or
    // a changed text.
    UserFolder()
    {
        fs::create_directories(folder / "photos");
        write_file_text(folder / "photos" / "a.txt", "a");
        fs::create_directories(folder / "notes");
        write_file_text(folder / "notes" / "b.txt", "b");
        write_file_text(folder / "plain.txt", "plain");
    }

    void expect_untouched() const
    {
        // Names and contents are both checked, so neither a deletion nor an overwrite through the
        // link can pass.
        EXPECT_EQ(names_in(folder.path()), (std::vector<std::string> { "notes", "photos", "plain.txt" }));
        EXPECT_EQ(file_text(folder / "photos" / "a.txt"), "a");
        EXPECT_EQ(file_text(folder / "notes" / "b.txt"), "b");
        EXPECT_EQ(file_text(folder / "plain.txt"), "plain");
    }
};

}

// A pointer root that is a link is neither cleared nor written through; a link at the staging
// folder's name goes as a link.
TEST(CursorFilesInstall, NeverClearsOrWritesThroughALink)
{
    auto const pointer_files = pack_files();
    {
        SCOPED_TRACE("a linked root");
        TemporaryFolder data;
        UserFolder outside;
        // data/cursors is a directory link to the user's folder. The install must refuse it with
        // the folder-creation text rather than use the folder behind it.
        fs::create_directory_symlink(outside.folder.path(), data / "cursors");
        FakeFiles files;
        auto const installed = cursor_pointer_folder(files, data.path(), "jett", pointer_files);
        ASSERT_FALSE(installed.ok());
        EXPECT_EQ(installed.error().text(), "无法创建指针文件夹，未改动系统设置");
        outside.expect_untouched();
    }
    {
        SCOPED_TRACE("a linked staging folder");
        TemporaryFolder data;
        UserFolder outside;
        fs::create_directories(data / "cursors");
        // The staging name for this pid is a link. The install still succeeds and data/cursors
        // ends up holding only the pack folder, so the link itself was removed while its target
        // kept everything.
        fs::create_directory_symlink(outside.folder.path(), staging_folder(data.path()));
        FakeFiles files;
        auto const installed = cursor_pointer_folder(files, data.path(), "jett", pointer_files);
        ASSERT_TRUE(installed.ok()) << installed.error().text();
        EXPECT_EQ(names_in(data / "cursors"), std::vector { installed->filename().string() });
        outside.expect_untouched();
    }
}

TEST(CursorDataDir, IsTheLocalDataFolder)
{
    ScopedEnvironment environment;
    // The data folder is top.kavrion.client inside the folder LOCALAPPDATA names, read from the
    // environment at the call.
    environment.set("LOCALAPPDATA", "/home/u/local");
    EXPECT_EQ(cursor_data_dir().value(), fs::path("/home/u/local/top.kavrion.client"));
}

namespace {

// A pointer root with six pack-like or staging folders, each holding an arrow.ani, plus a plain
// file and a link to an outside folder whose file must survive. jett-0000000000000001x differs
// from a real pack name only by one trailing character.
struct PruneFixture {
    TemporaryFolder data;
    TemporaryFolder outside;
    FakeFiles files;
    FakeRegistry registry;
    fs::path root = data.path() / "cursors";
    std::vector<std::string> folders { "jett-0000000000000001", "jett-0000000000000001x", "sage-0000000000000002",
        "omen-0000000000000003", ".staging-jett-1", ".staging-jett-2" };

    PruneFixture()
    {
        for (auto const& name : folders) {
            fs::create_directories(root / name);
            write_file_text(root / name / "arrow.ani", "x");
        }
        write_file_text(root / "plain", "x");
        write_file_text(outside.path() / "kept", "x");
        fs::create_directory_symlink(outside.path(), root / "link");
    }

    // Writes pointer values through the same registry helper whose values the prune reads.
    void set_role(std::string_view role, Value const& value)
    {
        ASSERT_TRUE(cursor_reg_write_value(registry, cursor_settings_key, role, value).ok());
    }

    // Returns the sorted names under the root, links and files included, so results compare as
    // fixed lists.
    std::vector<std::string> remaining() const
    {
        std::vector<std::string> names;
        for (auto const& entry : fs::directory_iterator(root))
            names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }
};

}

TEST(CursorDirsPrune, KeepsWhatAValueUsesAndTheKeptFolder)
{
    ScopedEnvironment environment;
    PruneFixture fixture;
    environment.set("LOCALAPPDATA", fixture.data.path().string());
    // Surrounding blanks, an environment reference and a different letter case in CURSORS and Jett
    // must still resolve to the jett-0000000000000001 folder.
    fixture.set_role("Arrow", { Value::ExpandSz { " %LOCALAPPDATA%/CURSORS/Jett-0000000000000001/arrow.ani " } });
    // wait.ani does not exist, since only arrow.ani was planted. The sage folder is kept anyway,
    // so it is the folder in the path that counts, not the file.
    fixture.set_role("Wait", { Value::Sz { (fixture.root / "sage-0000000000000002" / "wait.ani").string() } });
    // A value of another kind is not a path and protects nothing.
    fixture.set_role("Hand", { Value::Other { 3, { { 1 } } } });

    cursor_dirs_prune_unused(
        fixture.files, fixture.registry, fixture.data.path(), fixture.root / "omen-0000000000000003");
    // The near-miss jett-...01x and both staging folders are gone. The two named folders, the kept
    // omen folder, and the plain file and the link are left.
    EXPECT_EQ(fixture.remaining(),
        (std::vector<std::string> {
            "jett-0000000000000001", "link", "omen-0000000000000003", "plain", "sage-0000000000000002" }));
    EXPECT_EQ(file_text(fixture.outside.path() / "kept"), "x") << "the link's target is untouched";

    // With nothing to keep, the omen folder, which no value uses, goes too.
    cursor_dirs_prune_unused(fixture.files, fixture.registry, fixture.data.path(), std::nullopt);
    EXPECT_EQ(fixture.remaining(),
        (std::vector<std::string> { "jett-0000000000000001", "link", "plain", "sage-0000000000000002" }));
}

TEST(CursorDirsPrune, DeletesNothingWhenAValueIsUnreadable)
{
    PruneFixture fixture;
    // The fake fails the read of the Person value. With no values set, every folder would count as
    // unused, so finding everything still there shows the prune stops when it cannot tell what is
    // in use.
    fixture.registry.unreadable_value = "Person";
    auto const before = fixture.remaining();
    cursor_dirs_prune_unused(fixture.files, fixture.registry, fixture.data.path(), std::nullopt);
    EXPECT_EQ(fixture.remaining(), before);
    EXPECT_EQ(fixture.files.calls(FileCall::RemoveTree), 0);
}

// The pointer root made a link to a folder of the user's: nothing there counts as an old pack.
TEST(CursorDirsPrune, DeletesNothingThroughALinkedRoot)
{
    TemporaryFolder data;
    UserFolder outside;
    FakeRegistry registry;
    fs::create_directory_symlink(outside.folder.path(), data / "cursors");
    FakeFiles files;
    cursor_dirs_prune_unused(files, registry, data.path(), std::nullopt);
    outside.expect_untouched();
    // Not even one recursive removal is attempted.
    EXPECT_EQ(files.calls(FileCall::RemoveTree), 0);
}
