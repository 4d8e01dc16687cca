/*
 * Exercises the whole-file writers. replace_file writes a temporary beside the file and renames it
 * over the target, after removing old temporaries that no writer holds. create_file gives its
 * temporary the target's name with a link, which fails if anything is already there.
 * write_file_flushed writes in place only to a regular file. own_temporary and is_temporary_of set
 * which names count as the file's temporaries. FakeFiles fails the calls planned for it, to show
 * what each failing step leaves, and runs a hook before each change so two threads can be
 * interleaved.
 */
#include "platform/files/fake/fake_files.h"
#include "platform/files/temporary_names.h"
#include "platform/files/whole_file.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sys/stat.h>
#include <thread>

using namespace kavrion;
using namespace kavrion::files;
using kavrion::testing::file_text;
using kavrion::testing::gone_process;
using kavrion::testing::make_older;
using kavrion::testing::names_in;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;

namespace {

namespace fs = std::filesystem;

// Read and write for the owner only, which is the mode replace_file gives when none is asked for.
constexpr auto owner_only = fs::perms::owner_read | fs::perms::owner_write;

// symlink_status does not follow links, so a dangling link counts as present.
bool is_absent(fs::path const& path) { return !fs::exists(fs::symlink_status(path)); }

// status follows links, and the mask keeps only the permission bits.
fs::perms mode_of(fs::path const& path) { return fs::status(path).permissions() & fs::perms::all; }

using Names = std::vector<std::string>;

// A name an earlier version's writer of that process gave its temporary of the file.
fs::path temporary_of(fs::path const& path, pid_t process)
{
    // The name has no namespace and no boot part, so it is judged by its age alone. For example,
    // settings.json with process 12 gives settings.json.12-0123456789abcdef.tmp beside it.
    auto name = path;
    name += "." + std::to_string(process) + "-0123456789abcdef.tmp";
    return name;
}

// Just past one minute: entries aged this much are removed, while fresh ones are taken as possibly
// still being written.
constexpr auto over_a_minute = std::chrono::seconds(61);

}

TEST(ReplaceFile, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    // The old text is longer than the new, so reading back exactly "new" shows that no tail of the
    // old bytes is left.
    write_file_text(target, "old contents that are longer");
    ASSERT_FALSE(replace_file(kavrion::testing::real_files(), target, "new"));
    EXPECT_EQ(file_text(target), "new");
    // Only the target remains, so the temporary was consumed by the rename.
    EXPECT_EQ(names_in(folder.path()), Names { "settings.json" });
}

// "<name>.<pid>-<namespace>-<boot id>-<16 hexadecimal digits>.tmp" beside the file, new at every write.
TEST(OwnTemporary, CarriesTheProcessAndARandomPart)
{
    // No file at this path is needed, because the test only inspects the names returned.
    fs::path const file = "/data/settings.json";
    auto const first = own_temporary(file);
    auto const second = own_temporary(file);
    ASSERT_TRUE(first && second);
    // Two calls in a row differ only by the random 16-digit part, since the process, namespace and
    // boot are the same.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->parent_path(), file.parent_path());
    // Every field is the literal value of this process except the last, which must be exactly 16
    // lowercase hexadecimal digits.
    std::regex const pattern("settings\\.json\\." + std::to_string(::getpid()) + "-"
        + std::to_string(own_writer_mark().pid_namespace) + "-" + own_writer_mark().boot + "-[0-9a-f]{16}\\.tmp");
    EXPECT_TRUE(std::regex_match(first->filename().string(), pattern)) << *first;
    EXPECT_TRUE(is_temporary_of(first->filename().string(), "settings.json"));
}

TEST(OwnTemporary, TellsTheFilesTemporariesFromOtherNames)
{
    struct Case {
        char const* name;
        bool temporary;
    };
    // Accepted are the full form with a 32-digit lowercase boot part, the forms without a boot
    // part, a namespace of 0, the form with no namespace, and the bare ".tmp". Refused are a boot
    // part with dashes, 31 digits or uppercase letters, leading zeros, empty fields, a wrong count
    // of random digits, uppercase random digits, a pid too large for a process number, extra
    // suffixes, and any other base name.
    Case const cases[] = {
        { "settings.json.12-4026531836-5b0c2a7e9d1f43c8a6e2b4d7f9a1c3e5-0123456789abcdef.tmp", true },
        { "settings.json.12-4026531836-5b0c2a7e-9d1f-43c8-a6e2-b4d7f9a1c3e5-0123456789abcdef.tmp", false },
        { "settings.json.12-4026531836-5b0c2a7e9d1f43c8a6e2b4d7f9a1c3e-0123456789abcdef.tmp", false },
        { "settings.json.12-4026531836-5B0C2A7E9D1F43C8A6E2B4D7F9A1C3E5-0123456789abcdef.tmp", false },
        { "settings.json.12-4026531836-0123456789abcdef.tmp", true },
        { "settings.json.12-0-0123456789abcdef.tmp", true },
        { "settings.json.12-0123456789abcdef.tmp", true },
        { "settings.json.12-04026531836-0123456789abcdef.tmp", false },
        { "settings.json.12--0123456789abcdef.tmp", false },
        { "settings.json.12-4026531836-0123456789abcde.tmp", false },
        { "settings.json.tmp", true },
        { "settings.json", false },
        { "settings.json.012-0123456789abcdef.tmp", false },
        { "settings.json.-12-0123456789abcdef.tmp", false },
        { "settings.json.12-0123456789ABCDEF.tmp", false },
        { "settings.json.12-0123456789abcde.tmp", false },
        { "settings.json.12-0123456789abcdef.tmp.tmp", false },
        { "settings.json.99999999999999999999-0123456789abcdef.tmp", false },
        { "settings.json.bak.tmp", false },
        { "other.json.12-0123456789abcdef.tmp", false },
        { "xsettings.json.tmp", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_temporary_of(c.name, "settings.json"), c.temporary);
    }
}

// What stopped writes of the file left goes, a link as a link; what another writer may still hold,
// and what is no temporary of the file, stays. A planted file never lends the new one its mode.
TEST(ReplaceFile, ClearsOnlyTheTemporariesNoWriterHolds)
{
    TemporaryFolder folder;
    auto const target = folder / "settings.json";
    auto const earlier = folder / "settings.json.tmp";
    auto const elsewhere = folder / "elsewhere";
    write_file_text(elsewhere, "not ours");
    fs::create_directory(folder / "a-folder");

    struct Case {
        char const* name;
        fs::path at;
        std::function<void(fs::path const&)> leave;
        bool old;
        bool cleared;
    };
    // Every permission bit is set on a planted file, so a new target that inherited its mode would
    // fail the owner_only check below.
    auto const file = [](fs::path const& at) {
        write_file_text(at, "stale contents");
        fs::permissions(at, fs::perms::all);
    };
    auto const link_elsewhere = [&](fs::path const& at) { fs::create_symlink(elsewhere, at); };
    // Temporaries of this minute stay, along with a folder at a writer's name and any name that is
    // not a temporary of settings.json. Links and a pipe at a temporary's name are removed as
    // entries and are never followed.
    Case const cases[] = {
        { "the earlier versions' file", earlier, file, true, true },
        { "the earlier versions' file of this minute", earlier, file, false, false },
        { "the earlier versions' dangling link", earlier,
            [&](fs::path const& at) { fs::create_symlink(folder / "nowhere", at); }, true, true },
        { "the earlier versions' link to another file", earlier, link_elsewhere, true, true },
        { "the earlier versions' link to a folder", earlier,
            [&](fs::path const& at) { fs::create_directory_symlink(folder / "a-folder", at); }, true, true },
        { "the earlier versions' pipe", earlier, [](fs::path const& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0); },
            true, true },
        { "an old temporary of a writer", temporary_of(target, 12), file, true, true },
        { "an old link at a writer's name", temporary_of(target, 12), link_elsewhere, true, true },
        { "a writer's temporary of this minute", temporary_of(target, 12), file, false, false },
        { "an old folder at a writer's name", temporary_of(target, 12),
            [](fs::path const& at) { fs::create_directory(at); }, true, false },
        { "an old temporary of another file", temporary_of(folder / "other.json", 12), file, true, false },
        { "an old file of another name", folder / "settings.json.bak", file, true, false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        c.leave(c.at);
        if (c.old) {
            ASSERT_TRUE(make_older(c.at, over_a_minute));
        }
        // Each case replaces the target again, so the sweep runs once per planted entry.
        ASSERT_FALSE(replace_file(kavrion::testing::real_files(), target, "new"));
        EXPECT_EQ(file_text(target), "new");
        // The mode stays owner-only whatever the planted entry's mode was.
        EXPECT_EQ(mode_of(target), owner_only);
        EXPECT_EQ(is_absent(c.at), c.cleared);
        std::error_code ignored;
        // Whatever stayed is removed here, so the next case starts from the same three names.
        fs::remove_all(c.at, ignored);
        EXPECT_EQ(names_in(folder.path()), (Names { "a-folder", "elsewhere", "settings.json" }));
    }
    EXPECT_EQ(file_text(elsewhere), "not ours");
    // The link to a-folder was removed without entering it, so the folder is still empty.
    EXPECT_TRUE(fs::is_empty(folder / "a-folder"));
}

// A folder of the user's that a link leads to (kept in a dotfiles repository, on another disk) is
// swept there, where only regular files go and a link stays, never gone through; one of the
// program's own that is a link is not swept at all.
TEST(ReplaceFile, SweepsAFolderALinkLeadsToOnlyWhenItIsTheUsers)
{
    struct Case {
        char const* name;
        FolderOwner owner;
        Names left;
    };
    // In the program's folder reached through a link, all five names stay. In the user's folder,
    // the old regular temporaries go, while the old link (13) and the fresh temporary (14) stay.
    Case const cases[] = {
        { "the program's folder", FolderOwner::Program,
            { "settings.json", "settings.json.12-0123456789abcdef.tmp", "settings.json.13-0123456789abcdef.tmp",
                "settings.json.14-0123456789abcdef.tmp", "settings.json.tmp" } },
        { "the user's folder", FolderOwner::User,
            { "settings.json", "settings.json.13-0123456789abcdef.tmp", "settings.json.14-0123456789abcdef.tmp" } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        TemporaryFolder outside;
        write_file_text(outside / "mine", "not ours");
        auto const real = folder / "real";
        fs::create_directory(real);
        fs::create_directory_symlink(real, folder / "linked");
        // Process 12's file is made old, so where sweeping happens it is a stopped write's
        // leftover.
        auto const stopped = temporary_of(real / "settings.json", 12);
        write_file_text(stopped, "stale");
        ASSERT_TRUE(make_older(stopped, over_a_minute));
        // An old link at process 13's name leads outside. It must stay even where regular files
        // are swept, and what it leads to must be untouched.
        fs::create_symlink(outside / "mine", temporary_of(real / "settings.json", 13));
        ASSERT_TRUE(make_older(temporary_of(real / "settings.json", 13), over_a_minute));
        // Process 14's temporary is fresh, so it stays in both cases.
        write_file_text(temporary_of(real / "settings.json", 14), "a running write's");
        write_file_text(real / "settings.json.tmp", "stale");
        ASSERT_TRUE(make_older(real / "settings.json.tmp", over_a_minute));

        // The write goes through the linked path, and the owner option chooses whether the folder
        // the link leads to is swept.
        ASSERT_FALSE(replace_file(
            kavrion::testing::real_files(), folder / "linked" / "settings.json", "new", { .folder = c.owner }));
        EXPECT_EQ(file_text(real / "settings.json"), "new");
        EXPECT_EQ(names_in(real), c.left);
        EXPECT_EQ(names_in(outside.path()), Names { "mine" });
        EXPECT_EQ(file_text(outside / "mine"), "not ours");
    }
}

TEST(ReplaceFile, GivesTheFileTheModeAskedForWhateverTheUmask)
{
    TemporaryFolder folder;
    auto const target = folder / "shared.json";
    // A umask of 0077 would strip the group and other read bits from a newly created file.
    mode_t const previous = ::umask(0077);
    auto const failure = replace_file(kavrion::testing::real_files(), target, "x", { .mode = 0644 });
    ::umask(previous);
    ASSERT_FALSE(failure);
    // 0644 results despite the umask, so the mode is given explicitly after the file is created.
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
    // 250 letters plus ".json" fill a 255-byte name, so only the longer temporary name fails. A
    // folder with a child at the target makes the rename fail. A regular file used as the parent
    // stops the temporary from being created at all.
    Case const cases[] = {
        { "no room for the temporary's name", folder / (std::string(250, 'a') + ".json"), [] {},
            ReplaceStep::OpenTemporary },
        { "a folder where the file goes", folder / "b.json",
            [&] { fs::create_directories(folder / "b.json" / "child"); }, ReplaceStep::Move },
        { "a file where the folder goes", folder / "not-a-folder" / "c.json", [] {}, ReplaceStep::OpenTemporary },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        auto const failure = replace_file(kavrion::testing::real_files(), c.target, "new");
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->step, c.step);
        // In none of the cases does a regular file end up at the target.
        EXPECT_FALSE(fs::is_regular_file(c.target));
    }
    // Only the planted entries remain, so each failure removed its temporary, if one was made.
    EXPECT_EQ(names_in(folder.path()), (Names { "b.json", "not-a-folder" }));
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
        { FileCall::CreateNew, ReplaceStep::OpenTemporary, "old" },
        { FileCall::GiveMode, ReplaceStep::OpenTemporary, "old" },
        { FileCall::WriteFlushed, ReplaceStep::Write, "old" },
        { FileCall::Rename, ReplaceStep::Move, "old" },
        { FileCall::FlushFolder, std::nullopt, "new" },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failing));
        write_file_text(target, "old");
        FakeFiles files;
        // Each case plans one call kind to fail with a distinctive error, so the failure's error
        // can be traced back to the plan.
        files.plan({ .call = c.failing, .error = std::make_error_code(std::errc::no_space_on_device) });
        auto const failure = replace_file(files, target, "new");
        // A failed folder flush is not reported as a failure, which is why its step is empty.
        EXPECT_EQ(failure.has_value(), c.step.has_value());
        if (failure && c.step) {
            EXPECT_EQ(failure->step, *c.step);
            EXPECT_EQ(failure->error, std::errc::no_space_on_device);
        }
        EXPECT_EQ(file_text(target), c.left);
        // Only the target remains after every step, so each failure also removed its temporary.
        EXPECT_EQ(names_in(folder.path()), Names { "index.json" });
    }
}

TEST(CreateFile, WritesANewFileWithTheModeAskedFor)
{
    TemporaryFolder folder;
    auto const target = folder / "journal.json";
    ASSERT_FALSE(create_file(kavrion::testing::real_files(), target, "first", { .mode = 0644 }));
    EXPECT_EQ(file_text(target), "first");
    EXPECT_EQ(mode_of(target), owner_only | fs::perms::group_read | fs::perms::others_read);
    // One link to the file shows the temporary's own name was removed after the target name was
    // linked to it.
    EXPECT_EQ(fs::hard_link_count(target), 1u);
    EXPECT_EQ(names_in(folder.path()), Names { "journal.json" });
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
        // The kind is read without following links, so it shows the planted entry itself,
        // including a dangling link.
        auto const status_before = fs::symlink_status(target).type();
        auto const failure = create_file(kavrion::testing::real_files(), target, "new");
        ASSERT_TRUE(failure);
        // The error comes from the linking step with file_exists, meaning the name was taken and
        // nothing was moved over it.
        EXPECT_EQ(failure->step, ReplaceStep::Link);
        EXPECT_EQ(failure->error, std::errc::file_exists);
        EXPECT_EQ(fs::symlink_status(target).type(), status_before);
    }
    EXPECT_EQ(names_in(folder.path()),
        (Names { "a dangling link", "a file", "a folder", "a link to a file", "a pipe", "elsewhere" }));
    EXPECT_EQ(file_text(folder / "a file"), "mine");
    EXPECT_EQ(file_text(folder / "elsewhere"), "not ours");
    // The dangling link was not followed to create the file it names.
    EXPECT_TRUE(is_absent(folder / "nowhere"));
}

TEST(CreateFile, AFailedWriteLeavesNeitherFileNorTemporary)
{
    TemporaryFolder folder;
    auto const target = folder / "journal.json";
    FakeFiles files;
    // No error is given in the plan, so only the failing step is checked, not its error.
    files.plan({ .call = FileCall::WriteFlushed });
    auto const failure = create_file(files, target, "new");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, ReplaceStep::Write);
    // Neither the target nor a temporary is left after the failed write.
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
    // "new" is created and "file" is emptied and rewritten. The link and the pipe are refused, and
    // the call returns for the pipe instead of waiting for a reader.
    Case const cases[] = { { "new", true }, { "file", true }, { "link", false }, { "pipe", false } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const error = write_file_flushed(kavrion::testing::real_files(), folder / c.name, "marker");
        EXPECT_EQ(!error, c.written) << error.message();
    }
    // The old text was longer than "marker", so an exact match shows "file" was truncated first.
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
    // Rename calls 2 and 3 fail. Status calls on folder/b fail for as long as the test runs.
    files.plan({ .call = FileCall::Rename, .nth = 2, .times = 2 });
    files.plan({ .call = FileCall::Status, .path = folder / "b", .times = every_call });
    std::vector<bool> renamed;
    for (int turn = 0; turn < 5; ++turn)
        renamed.push_back(!files.rename(folder / (turn % 2 ? "b" : "a"), folder / (turn % 2 ? "a" : "b")));
    EXPECT_EQ(renamed, (std::vector { true, false, false, true, true }));
    // The file is now at b, but the planned failure makes its status Unreadable, while a is truly
    // Missing.
    EXPECT_EQ(files.status(folder / "b").kind, EntryKind::Unreadable);
    EXPECT_EQ(files.status(folder / "a").kind, EntryKind::Missing);
    // Failed calls are counted too, and counts can be narrowed to one path: Status was called once
    // on a.
    EXPECT_EQ(files.calls(FileCall::Rename), 5);
    EXPECT_EQ(files.calls(FileCall::Status, folder / "a"), 1);
}

namespace {

// Which of the two writers runs on this thread.
thread_local bool is_first_writer = false;

}

// Two writers of one file, such as two clients of one user: the second makes its temporary while
// the first has written its own and is about to name it. Each names only its own whole temporary, so
// the file is never seen partly written: absent, or one writer's bytes in full.
TEST(WholeFile, TwoWritersNeverNameEachOthersTemporary)
{
    // The two sizes differ, so a partial or mixed file would match neither text.
    std::string const first_bytes(64 * 1024, 'a');
    std::string const second_bytes(32 * 1024, 'b');
    struct Case {
        char const* name;
        decltype(&replace_file) write;
        FileCall naming;
        std::string_view left;
        bool second_fails;
    };
    Case const cases[] = {
        { "replacing", replace_file, FileCall::Rename, second_bytes, false },
        { "creating", create_file, FileCall::Link, first_bytes, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        auto const target = folder / "journal.json";
        FakeFiles files;
        std::mutex mutex;
        std::condition_variable changed;
        bool second_made_its_temporary = false;
        bool first_done = false;
        std::vector<std::string> seen;
        // The hook runs before each changing call on either thread and holds the mutex, so
        // recording the target's text and waiting happen in turn. The first writer waits at its
        // naming call until the second has reached its write. The second then waits until the
        // first writer has returned.
        files.before_change([&](FileCall call, fs::path const&) {
            std::unique_lock lock(mutex);
            if (fs::exists(fs::symlink_status(target)))
                seen.push_back(file_text(target));
            // At this point the second writer's temporary exists but is not yet written, so naming
            // it by mistake would expose partial bytes.
            if (is_first_writer && call == c.naming) {
                changed.wait(lock, [&] { return second_made_its_temporary; });
            } else if (!is_first_writer && call == FileCall::WriteFlushed) {
                second_made_its_temporary = true;
                changed.notify_all();
                changed.wait(lock, [&] { return first_done; });
            }
        });

        std::optional<ReplaceFailure> first_failure;
        std::optional<ReplaceFailure> second_failure;
        std::thread first([&] {
            // is_first_writer is thread-local, so it is set only here and stays false on the
            // second thread.
            is_first_writer = true;
            // This call reaches its naming step and blocks there until the second writer has made
            // its temporary.
            first_failure = c.write(files, target, first_bytes, {});
            std::lock_guard lock(mutex);
            first_done = true;
            changed.notify_all();
        });
        // The second writer's own write call blocks in the hook until the first writer has
        // finished, then completes.
        std::thread second([&] { second_failure = c.write(files, target, second_bytes, {}); });
        first.join();
        second.join();

        for (auto const& text : seen)
            EXPECT_TRUE(text == first_bytes || text == second_bytes) << text.size() << " bytes";
        // Replacing leaves the later writer's bytes. Creating leaves the first writer's, because
        // the second's link finds the name taken.
        EXPECT_TRUE(file_text(target) == c.left) << file_text(target).size() << " bytes";
        EXPECT_FALSE(first_failure);
        EXPECT_EQ(second_failure.has_value(), c.second_fails);
        if (second_failure) {
            EXPECT_EQ(second_failure->error, std::errc::file_exists);
        }
        // Whether it won or lost, each writer removed its own temporary.
        EXPECT_EQ(names_in(folder.path()), Names { "journal.json" });
    }
}
