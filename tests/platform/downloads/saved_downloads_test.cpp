/*
 * Tests how a download reaches the Downloads folder. stage_download makes a private hidden folder
 * in the target folder, creating missing parents, and gives the file path to write into.
 * deliver_download moves the finished file to the first free name, numbered before the extension,
 * without replacing or writing through what is there, then removes the private folder.
 * discard_download removes the private folder alone. FakeFiles plans failures for chosen kinds of
 * file call, and staging also clears what killed downloads left.
 */
#include "platform/downloads/download_names.h"
#include "platform/downloads/saved_downloads.h"
#include "platform/files/fake/fake_files.h"
#include "support/folder_entries.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"
#include "support/writer_names.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::downloads;
using files::FakeFiles;
using files::FileCall;
using kavrion::testing::other_boot;
using kavrion::testing::real_files;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::writer_name;

namespace {

// Reads the whole file as bytes; a file that cannot be opened reads as empty.
std::string read(std::filesystem::path const& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

void write(std::filesystem::path const& path, std::string const& text)
{
    // Creates or truncates the file, which is closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << text;
}

// Every name in the folder, hidden ones included.
std::set<std::string> names_in(std::filesystem::path const& folder)
{
    std::set<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A download as the engine would write it into its private folder.
StagedDownload written(std::filesystem::path const& folder, std::string_view suggested, std::string const& bytes)
{
    // Stages through the real file calls so the private folder exists on disk before the bytes are
    // written into its file.
    auto staged = stage_download(real_files(), folder, suggested);
    EXPECT_TRUE(staged.ok());
    write(staged->file(), bytes);
    return *staged;
}

// A Downloads folder with a file at the name "sheet.txt" and a link to a file outside it at the
// first numbered name.
std::filesystem::path crowded_downloads(TemporaryFolder const& home)
{
    // The plain name and the first numbered name are both taken, one of them by a link pointing
    // outside. Delivery must skip the link without writing through it.
    auto const folder = home / "Downloads";
    std::filesystem::create_directories(folder);
    write(folder / "sheet.txt", "kept");
    write(home / "elsewhere.txt", "kept too");
    std::filesystem::create_symlink(home / "elsewhere.txt", folder / "sheet (1).txt");
    return folder;
}

}

TEST(DownloadNames, ASuggestionBecomesOneVisibleFileName)
{
    // With the 4-byte ".pdf" kept, the 300-byte stem is cut to 196 bytes for a 200-byte name; with
    // no extension the cut is at 200.
    std::string const long_stem(300, 'a');
    // Each character is three UTF-8 bytes, so "x" plus 65 of them plus ".txt" is 1 + 195 + 4 = 200
    // bytes, while 66 would make 203.
    auto const chinese = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "\xe5\x9c\xb0"; // 地
        return text;
    };
    struct Case {
        char const* name;
        std::string suggested;
        std::string saved;
    };
    // Each slash becomes an underscore and leading dots are dropped, so "../../.bashrc" keeps
    // "_.._.bashrc". An invalid byte becomes U+FFFD, and a name left empty becomes "download".
    Case const cases[] = {
        { "as it is", "report.pdf", "report.pdf" },
        { "no path", "../../.bashrc", "_.._.bashrc" },
        { "no hidden file", ".profile", "profile" },
        { "no dots or spaces at the ends", " . notes.txt . ", "notes.txt" },
        { "control characters and backslashes", "a\nb\\c\x7f.txt", "a_b_c_.txt" },
        { "not UTF-8", "caf\xe9.txt", "caf\xef\xbf\xbd.txt" },
        { "nothing left", " ... ", "download" },
        { "nothing", "", "download" },
        { "too long, the extension kept", long_stem + ".pdf", std::string(196, 'a') + ".pdf" },
        { "too long, no extension", long_stem, std::string(200, 'a') },
        { "too long, never inside a character", "x" + chinese(100) + ".txt", "x" + chinese(65) + ".txt" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(download_file_name(c.suggested), c.saved);
        EXPECT_LE(download_file_name(c.suggested).size(), max_name_bytes);
    }
}

TEST(DownloadNames, TheNumberGoesBeforeTheExtension)
{
    struct Case {
        char const* name;
        unsigned n;
        char const* numbered;
    };
    // The number goes before the last dot, so "archive.tar.gz" becomes "archive.tar (1).gz", and 0
    // leaves the name as it is. ".0-notes" counts as an extension, but the much longer
    // ".0-notes-for-the-whole-team" does not, so there the number goes at the end.
    Case const cases[] = {
        { "report.pdf", 0, "report.pdf" },
        { "report.pdf", 1, "report (1).pdf" },
        { "report.pdf", 12, "report (12).pdf" },
        { "archive.tar.gz", 1, "archive.tar (1).gz" },
        { "README", 2, "README (2)" },
        { "profile", 1, "profile (1)" },
        { "v1.0-notes", 1, "v1 (1).0-notes" },
        { "v1.0-notes-for-the-whole-team", 1, "v1.0-notes-for-the-whole-team (1)" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.n));
        EXPECT_EQ(numbered_name(c.name, c.n), c.numbered);
    }
}

TEST(SavedDownloads, ADownloadTakesTheFirstFreeNameAndReplacesNothing)
{
    TemporaryFolder home;
    auto const folder = crowded_downloads(home);
    // A dangling link also holds its name. Delivery passes it for sheet (3).txt and creates
    // nothing at the link's target.
    std::filesystem::create_symlink(home / "missing.txt", folder / "sheet (2).txt");

    auto const saved = deliver_download(real_files(), written(folder, "sheet.txt", "new"));
    ASSERT_TRUE(saved.ok()) << saved.error().text();
    EXPECT_EQ(*saved, folder / "sheet (3).txt");
    EXPECT_EQ(read(*saved), "new");
    EXPECT_EQ(read(folder / "sheet.txt"), "kept");
    EXPECT_EQ(read(home / "elsewhere.txt"), "kept too") << "no link is written through";
    EXPECT_FALSE(std::filesystem::exists(home / "missing.txt"));
    EXPECT_EQ(
        names_in(folder), (std::set<std::string> { "sheet.txt", "sheet (1).txt", "sheet (2).txt", "sheet (3).txt" }))
        << "the private folder is gone";
}

// FUSE mounts (gvfs, sshfs, rclone) may have neither a rename that refuses to replace nor hard links.
TEST(SavedDownloads, AFolderWithoutUnreplacingRenamesOrLinksTakesTheDownloadAndReplacesNothing)
{
    TemporaryFolder home;
    auto const folder = crowded_downloads(home);
    FakeFiles files;
    // Every unreplacing rename fails with EINVAL and every hard link with EPERM. Delivery must
    // still take sheet (2).txt another way, without replacing either taken name.
    files.plan({ .call = FileCall::RenameUnreplacing,
        .times = files::every_call,
        .error = std::make_error_code(std::errc::invalid_argument) });
    files.plan({ .call = FileCall::Link,
        .times = files::every_call,
        .error = std::make_error_code(std::errc::operation_not_permitted) });

    auto const saved = deliver_download(files, written(folder, "sheet.txt", "new"));
    ASSERT_TRUE(saved.ok()) << saved.error().text();
    EXPECT_EQ(*saved, folder / "sheet (2).txt");
    EXPECT_EQ(read(*saved), "new");
    EXPECT_EQ(read(folder / "sheet.txt"), "kept");
    EXPECT_EQ(read(home / "elsewhere.txt"), "kept too");
    EXPECT_EQ(names_in(folder), (std::set<std::string> { "sheet.txt", "sheet (1).txt", "sheet (2).txt" }))
        << "the private folder is gone";
}

// A whole download is the only copy of what the user fetched: whatever keeps it from its place in
// the Downloads folder, it stays in its private folder there, which the failure names.
TEST(SavedDownloads, AWholeDownloadThatCannotBeMovedOutStays)
{
    auto const error = [](std::errc code) { return std::make_error_code(code); };
    auto const unsupported = std::vector<files::FileFault> {
        { .call = FileCall::RenameUnreplacing,
            .times = files::every_call,
            .error = error(std::errc::invalid_argument) },
        { .call = FileCall::Link, .times = files::every_call, .error = error(std::errc::operation_not_permitted) },
    };
    // Appends one more planned fault to a copy of the unsupported list, which mimics the folder of
    // the test above.
    auto const with = [&](std::vector<files::FileFault> faults, files::FileFault fault) {
        faults.push_back(fault);
        return faults;
    };
    struct Case {
        char const* name;
        std::vector<files::FileFault> faults;
        char const* reason;
    };
    // The first five failures stop delivery at different steps but share one reason; renames that
    // always find the name taken give their own. The case names give the steps after renames and
    // links fail: taking the name with a new file, then renaming over it.
    Case const cases[] = {
        { "the rename fails", { { .call = FileCall::RenameUnreplacing, .error = error(std::errc::io_error) } },
            "the Downloads folder refused the download: " },
        { "the second name fails",
            { unsupported[0], { .call = FileCall::Link, .error = error(std::errc::no_space_on_device) } },
            "the Downloads folder refused the download: " },
        { "the name cannot be taken", with(unsupported, { .call = FileCall::CreateNew }),
            "the Downloads folder refused the download: " },
        { "the rename over the taken name fails", with(unsupported, { .call = FileCall::Rename }),
            "the Downloads folder refused the download: " },
        { "the rename cannot replace the taken name",
            with(unsupported, { .call = FileCall::Rename, .error = error(std::errc::file_exists) }),
            "the Downloads folder refused the download: " },
        { "every name is taken",
            { { .call = FileCall::RenameUnreplacing,
                .times = files::every_call,
                .error = error(std::errc::file_exists) } },
            "no free name in the Downloads folder" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder home;
        auto const folder = home / "Downloads";
        std::filesystem::create_directories(folder);
        write(folder / "sheet.txt", "kept");
        // The file is written through the real calls before any fault is planned, so the fake
        // affects only delivery.
        auto const staged = written(folder, "sheet.txt", "fetched");
        FakeFiles files;
        for (auto const& fault : c.faults)
            files.plan(fault);

        auto const saved = deliver_download(files, staged);
        ASSERT_FALSE(saved.ok());
        EXPECT_TRUE(saved.error().text().starts_with(c.reason)) << saved.error().text();
        // Whatever the failure, the message ends with the staged file's path, so the bytes can
        // still be found.
        EXPECT_TRUE(saved.error().text().ends_with("; the download is kept at " + staged.file().string()))
            << saved.error().text();
        EXPECT_EQ(read(staged.file()), "fetched");
        // Only the original file and the private folder remain, so a name taken for the fallback
        // is given back when that path fails.
        EXPECT_EQ(names_in(folder), (std::set<std::string> { "sheet.txt", staged.staging.filename().string() }))
            << "no name is left taken";
        EXPECT_EQ(read(folder / "sheet.txt"), "kept");
        // After one failed rename against a folder that cannot replace, the next numbered names
        // are not tried.
        EXPECT_LE(files.calls(FileCall::Rename), 1) << "a folder that cannot replace is not tried name by name";
    }
}

TEST(SavedDownloads, AMissingFolderIsMadeWithItsParents)
{
    TemporaryFolder home;
    // Staging creates both missing parents and the Downloads folder; with no name taken the file
    // keeps sheet.txt.
    auto const saved = deliver_download(real_files(), written(home / "a/b/Downloads", "sheet.txt", "new"));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(*saved, home / "a/b/Downloads/sheet.txt");
}

TEST(SavedDownloads, WithoutAUsableFolderNothingIsWritten)
{
    struct Case {
        char const* name;
        char const* in_the_way; // a file, below the home folder
        char const* folder;
    };
    Case const cases[] = {
        { "a file where the folder must be", "Downloads", "Downloads" },
        { "a file where a parent must be", "data", "data/Downloads" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder home;
        // A plain file where the folder or one of its parents must be makes staging fail.
        // Afterwards the home folder holds only that file, unchanged.
        write(home / c.in_the_way, "in the way");
        EXPECT_FALSE(stage_download(real_files(), home / c.folder, "sheet.txt").ok());
        EXPECT_EQ(names_in(home.path()), std::set<std::string> { c.in_the_way });
        EXPECT_EQ(read(home / c.in_the_way), "in the way");
    }
}

TEST(SavedDownloads, OnlyACompleteFileIsDeliveredAndAFailureLeavesNothing)
{
    struct Case {
        char const* name;
        std::function<void(std::filesystem::path const& file, std::filesystem::path const& home)> write_instead;
    };
    // Each case leaves something other than a regular file at the staged path: nothing, a folder,
    // or a link to a file in the home folder.
    Case const cases[] = {
        { "nothing written", [](auto const&, auto const&) {} },
        { "a folder", [](auto const& file, auto const&) { std::filesystem::create_directory(file); } },
        { "a link",
            [](auto const& file, auto const& home) { std::filesystem::create_symlink(home / "target.txt", file); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder home;
        write(home / "target.txt", "target");
        auto const staged = stage_download(real_files(), home / "Downloads", "sheet.txt");
        ASSERT_TRUE(staged.ok());
        c.write_instead(staged->file(), home.path());
        EXPECT_FALSE(deliver_download(real_files(), *staged).ok());
        // The Downloads folder exists but is empty: the failed delivery removed the private folder
        // and put nothing at sheet.txt.
        EXPECT_TRUE(names_in(home / "Downloads").empty());
        EXPECT_EQ(read(home / "target.txt"), "target");
    }
}

TEST(SavedDownloads, ADiscardedDownloadTakesItsPrivateFolderWithIt)
{
    TemporaryFolder home;
    // Staged straight into the home folder, so the home folder must end empty. The extra
    // .wkdownload file shows the whole private folder goes, not just the staged file.
    auto const staged = written(home.path(), "sheet.txt", "half");
    write(staged.staging / "sheet.txt.wkdownload", "half");
    discard_download(real_files(), staged);
    EXPECT_TRUE(names_in(home.path()).empty());
}

// Whatever link stands at the private folder's name or inside it, the discard removes only the
// private folder; a Downloads folder reached through a link is the user's choice.
TEST(SavedDownloads, ADiscardNeverReachesWhatALinkNames)
{
    struct Case {
        char const* name;
        bool linked_downloads;
        std::function<void(StagedDownload const& staged, std::filesystem::path const& outside)> plant;
    };
    // The first two cases point links at the outside folder, from inside or in place of the
    // private folder. The third makes Downloads itself a link to home/real.
    Case const cases[] = {
        { "links inside the private folder", false,
            [](auto const& staged, auto const& outside) {
                std::filesystem::create_directory_symlink(outside, staged.staging / "folder-link");
                std::filesystem::create_symlink(outside / "photo.jpg", staged.file());
            } },
        { "a link in place of the private folder", false,
            [](auto const& staged, auto const& outside) {
                std::filesystem::remove_all(staged.staging);
                std::filesystem::create_directory_symlink(outside, staged.staging);
            } },
        { "a Downloads folder that is a link", true,
            [](auto const& staged, auto const&) { write(staged.file(), "half"); } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder home;
        auto const outside = home / "outside";
        std::filesystem::create_directories(outside / "album");
        write(outside / "photo.jpg", "mine");
        std::filesystem::create_directories(home / "real");
        auto const folder = c.linked_downloads ? home / "Downloads" : home / "real";
        if (c.linked_downloads)
            std::filesystem::create_directory_symlink(home / "real", folder);
        auto const staged = stage_download(real_files(), folder, "sheet.txt");
        ASSERT_TRUE(staged.ok());
        c.plant(*staged, outside);
        discard_download(real_files(), *staged);
        // home/real holds the private folder whether Downloads is a link or not, so its being
        // empty shows the discard removed the private folder.
        EXPECT_TRUE(names_in(home / "real").empty());
        EXPECT_EQ(names_in(outside), (std::set<std::string> { "album", "photo.jpg" }));
        EXPECT_EQ(read(outside / "photo.jpg"), "mine");
    }
}

// A download killed midway leaves its private folder behind; the next download clears it once its
// writer is gone from this machine. What may still be written into (a running download's, one on
// another machine sharing the folder, an earlier version's, whose name tells no writer) stays, and so
// does what the user keeps at such a name and no download makes: a link, a pipe, another user's
// folder, and a whole download.
TEST(SavedDownloads, TheNextDownloadClearsWhatAKilledOneLeft)
{
    TemporaryFolder home;
    auto const folder = home / "Downloads";
    auto const outside = home / "outside";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(outside);
    write(outside / "photo.jpg", "mine");
    // Private folder names start with this prefix. writer_name adds a mark of the writer built
    // from a process id, and in the other-machine entry also from a pid namespace and a boot.
    files::TemporaryPattern const staging { ".kavrion-download-" };
    auto const gone = kavrion::testing::gone_process;
    auto const half_written = [](std::filesystem::path const& at) {
        std::filesystem::create_directory(at);
        write(at / "big.bin.wkdownload", std::string(64 * 1024, 'x'));
    };
    // A half-written folder and an empty one, marked with gone_process and gone + 4. Neither is in
    // the expected set, so staging must remove both.
    auto const killed = writer_name(staging, gone);
    half_written(folder / killed);
    auto const killed_before_it_began = writer_name(staging, gone + 4);
    std::filesystem::create_directory(folder / killed_before_it_began);

    struct Kept {
        char const* name;
        std::string at;
        std::function<void(std::filesystem::path const&)> make;
    };
    // getppid names a process still running here, and the other-machine entry keeps this pid
    // namespace with another boot. The earlier version's name carries no writer mark. The last
    // entry holds big.bin without the .wkdownload suffix, a whole download.
    Kept const kept[] = {
        { "a running download's", writer_name(staging, ::getppid()), half_written },
        { "a download's on another machine",
            writer_name(staging, gone, files::own_writer_mark().pid_namespace, other_boot), half_written },
        { "an earlier version's", ".kavrion-download-xAkK3C", half_written },
        { "a link", writer_name(staging, gone + 1),
            [&](auto const& at) { std::filesystem::create_directory_symlink(outside, at); } },
        { "a pipe", writer_name(staging, gone + 2), [](auto const& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); } },
        { "another user's folder", writer_name(staging, gone + 3),
            [&](auto const& at) {
                half_written(at);
                // Owner 65534 makes the folder another user's, which the cleanup must leave in
                // place.
                ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
            } },
        { "a whole download that was not moved out", writer_name(staging, gone + 5),
            [](auto const& at) {
                std::filesystem::create_directory(at);
                write(at / "big.bin", "whole");
            } },
    };
    for (auto const& entry : kept)
        entry.make(folder / entry.at);

    auto const staged = stage_download(real_files(), folder, "next.bin");
    ASSERT_TRUE(staged.ok()) << staged.error().text();
    std::set<std::string> expected { staged->staging.filename().string() };
    for (auto const& entry : kept) {
        SCOPED_TRACE(entry.name);
        // symlink_status does not follow links, so the link and the pipe count as present in their
        // own right.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder / entry.at)));
        expected.insert(entry.at);
    }
    // Only the new private folder and the kept entries remain, which shows both folders left by
    // gone writers were removed.
    EXPECT_EQ(names_in(folder), expected) << "the killed downloads' folders are gone";
    EXPECT_EQ(names_in(outside), std::set<std::string> { "photo.jpg" });
    EXPECT_EQ(read(outside / "photo.jpg"), "mine");
}
