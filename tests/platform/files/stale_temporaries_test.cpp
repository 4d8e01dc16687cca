// What stopped writers left is told by its writer's process where the writer can be judged here:
// gone from this process namespace on this machine since its boot, the leftover goes whatever its
// age, and a running writer's stays whatever its age. Any other name of the pattern (a writer's of
// another namespace, machine or boot, a name that tells no such writer) goes by its age beside a
// file, and stays as a folder. No link is ever gone through.

#include "platform/files/fake/fake_files.h"
#include "platform/files/stale_temporaries.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"
#include "support/writer_names.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::files;
using kavrion::testing::file_text;
using kavrion::testing::gone_process;
using kavrion::testing::make_older;
using kavrion::testing::names_in;
using kavrion::testing::other_boot;
using kavrion::testing::real_files;
using kavrion::testing::TemporaryFolder;
using kavrion::testing::write_file_text;
using kavrion::testing::writer_name;

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The namespace is never 0 (see the test below), so the cases can use 0 as a namespace that was
// not known and own_namespace() + 1 as one that differs from this process's.
std::uint64_t own_namespace() { return own_writer_mark().pid_namespace; }

// The boot defaults to this machine's current boot, so a name counts as written here unless a case
// passes other_boot or unknown_boot_id.
std::string name_of(
    TemporaryPattern const& pattern, pid_t process, std::uint64_t space, std::string_view boot = own_writer_mark().boot)
{
    return writer_name(pattern, process, space, boot);
}

// As earlier versions named their temporaries, without the machine.
std::string earlier_name_of(TemporaryPattern const& pattern, pid_t process)
{
    // The result is prefix, pid, namespace and 16 hexadecimal digits, with no boot part. As the
    // cases show, such a file is judged only by its age and such a folder always stays.
    return pattern.prefix + std::to_string(process) + "-" + std::to_string(own_namespace()) + "-0123456789abcdef"
        + pattern.suffix;
}

// The empty suffix and the Folder kind make names of this pattern folders. Only those of a writer
// judged stopped here are removed, together with their contents.
TemporaryPattern const staging { ".kavrion-staging-", "", TemporaryKind::Folder };

}

// A zero namespace would make own_namespace() match the unknown marker that one case uses.
TEST(StaleTemporaries, TheNamespaceOfThisProcessIsKnown) { EXPECT_NE(own_namespace(), 0u); }

TEST(StaleTemporaries, TheBootOfThisMachineIsKnown)
{
    // An unknown boot would put every name of this machine under the age rule instead of the
    // process check.
    EXPECT_NE(own_writer_mark().boot, unknown_boot_id);
    // The other_boot cases rely on other_boot differing from the boot of this machine.
    EXPECT_NE(own_writer_mark().boot, other_boot);
}

TEST(StaleTemporaries, AreToldByTheirWritersProcess)
{
    // The outside folder holds one file that any link planted below points at. Its name and text
    // must survive every case, which shows that no sweep went through a link.
    TemporaryFolder outside;
    write_file_text(outside / "mine", "not ours");
    auto const file = file_temporaries("settings.json");
    auto const leave_file = [](fs::path const& at) { write_file_text(at, "partial"); };
    auto const leave_link = [&](fs::path const& at) { fs::create_symlink(outside / "mine", at); };
    auto const leave_folder = [&](fs::path const& at) {
        fs::create_directories(at / "storage");
        write_file_text(at / "storage" / "cookies", "a stopped run's");
        // A link inside the leftover folder leads to outside, so removing the folder must drop the
        // link itself rather than what it leads to.
        fs::create_directory_symlink(outside.path(), at / "linked");
    };
    struct Case {
        char const* name;
        TemporaryPattern const& pattern;
        std::string at;
        std::function<void(fs::path const&)> leave;
        FolderOwner owner;
        bool old;
        bool cleared;
    };
    // Each case gives the pattern, the name planted, what is planted there, whose folder it is,
    // whether the entry is made older, and whether the sweep must empty the folder. getppid() is
    // used as a running writer, since the parent outlives this test, and getpid() as this writer
    // itself. A link at a stopped writer's name goes in the program's folder but stays in the
    // user's. A file pattern never removes a folder, and folders of any writer that cannot be
    // judged here stay even when old.
    Case const cases[] = {
        { "a crash leftover of this minute", file, name_of(file, gone_process, own_namespace()), leave_file,
            FolderOwner::Program, false, true },
        { "a crash leftover in the user's folder", file, name_of(file, gone_process, own_namespace()), leave_file,
            FolderOwner::User, false, true },
        { "a running writer's old file", file, name_of(file, ::getppid(), own_namespace()), leave_file,
            FolderOwner::Program, true, false },
        { "this writer's own", file, name_of(file, ::getpid(), own_namespace()), leave_file, FolderOwner::User, true,
            false },
        { "a writer's of another namespace, of this minute", file, name_of(file, gone_process, own_namespace() + 1),
            leave_file, FolderOwner::Program, false, false },
        { "a writer's of another namespace, old", file, name_of(file, gone_process, own_namespace() + 1), leave_file,
            FolderOwner::Program, true, true },
        { "a writer's whose namespace was unknown", file, name_of(file, gone_process, 0), leave_file,
            FolderOwner::Program, true, true },
        { "a writer's of another boot or machine, of this minute", file,
            name_of(file, gone_process, own_namespace(), other_boot), leave_file, FolderOwner::Program, false, false },
        { "a writer's of another boot or machine, old", file, name_of(file, gone_process, own_namespace(), other_boot),
            leave_file, FolderOwner::User, true, true },
        { "a running writer's of another boot, old", file, name_of(file, ::getppid(), own_namespace(), other_boot),
            leave_file, FolderOwner::Program, true, true },
        { "a writer's whose machine was unknown", file, name_of(file, gone_process, own_namespace(), unknown_boot_id),
            leave_file, FolderOwner::Program, true, true },
        { "an earlier version's temporary of this minute, which tells no machine", file,
            earlier_name_of(file, gone_process), leave_file, FolderOwner::Program, false, false },
        { "an earlier version's old temporary", file, earlier_name_of(file, gone_process), leave_file,
            FolderOwner::Program, true, true },
        { "the oldest versions' bare temporary of this minute", file, "settings.json.tmp", leave_file,
            FolderOwner::Program, false, false },
        { "the oldest versions' old bare temporary", file, "settings.json.tmp", leave_file, FolderOwner::User, true,
            true },
        { "a link at a stopped writer's name in the program's folder", file,
            name_of(file, gone_process, own_namespace()), leave_link, FolderOwner::Program, false, true },
        { "a link at a stopped writer's name in the user's folder", file, name_of(file, gone_process, own_namespace()),
            leave_link, FolderOwner::User, false, false },
        { "a folder at a stopped writer's file name", file, name_of(file, gone_process, own_namespace()), leave_folder,
            FolderOwner::Program, true, false },
        { "a stopped writer's folder", staging, name_of(staging, gone_process, own_namespace()), leave_folder,
            FolderOwner::User, false, true },
        { "a running writer's folder", staging, name_of(staging, ::getppid(), own_namespace()), leave_folder,
            FolderOwner::User, true, false },
        { "a folder on another machine", staging, name_of(staging, gone_process, own_namespace(), other_boot),
            leave_folder, FolderOwner::User, false, false },
        { "an old folder of another boot or machine", staging,
            name_of(staging, gone_process, own_namespace(), other_boot), leave_folder, FolderOwner::User, true, false },
        { "an old folder of another namespace", staging, name_of(staging, gone_process, own_namespace() + 1),
            leave_folder, FolderOwner::User, true, false },
        { "an earlier version's folder, which tells no machine", staging, earlier_name_of(staging, gone_process),
            leave_folder, FolderOwner::User, true, false },
        { "an older version's folder, named by its process alone", staging,
            staging.prefix + std::to_string(gone_process), leave_folder, FolderOwner::User, true, false },
        { "a stopped writer's temporary of another file", file,
            name_of(file_temporaries("other.json"), gone_process, own_namespace()), leave_file, FolderOwner::Program,
            true, false },
    };
    // Each case runs in a fresh folder, so the names left are only the planted one or none.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        c.leave(folder / c.at);
        if (c.old) {
            // Two minutes back puts the entry past the age at which a name judged by age is
            // removed; unaged entries count as of this minute.
            ASSERT_TRUE(make_older(folder / c.at, std::chrono::minutes(2)));
        }
        remove_stale_temporaries(real_files(), folder.path(), c.pattern, c.owner);
        // A cleared case leaves the folder empty. Otherwise exactly the planted name is left, with
        // a planted folder's contents not inspected.
        EXPECT_EQ(names_in(folder.path()), c.cleared ? Names {} : Names { c.at });
        EXPECT_EQ(names_in(outside.path()), Names { "mine" });
        // The text is checked as well as the name, so even rewriting the file through a link would
        // fail the case.
        EXPECT_EQ(file_text(outside / "mine"), "not ours");
    }
}

// The user's folder reached through a link is swept where the link leads; the program's own folder
// that is a link is not swept at all.
TEST(StaleTemporaries, AreSweptThroughALinkedFolderOnlyWhenItIsTheUsers)
{
    // Each owner gets a fresh real folder with a link to it, and a stopped writer's file is
    // planted in the real folder.
    auto const file = file_temporaries("card.png");
    for (auto const owner : { FolderOwner::Program, FolderOwner::User }) {
        SCOPED_TRACE(owner == FolderOwner::User ? "the user's" : "the program's");
        TemporaryFolder folder;
        fs::create_directory(folder / "real");
        fs::create_directory_symlink(folder / "real", folder / "linked");
        auto const stopped = name_of(file, gone_process, own_namespace());
        write_file_text(folder / "real" / stopped, "partial");
        // The sweep is given the link, not the real folder. For the user's folder it removes the
        // file where the link leads; for the program's folder it leaves everything.
        remove_stale_temporaries(real_files(), folder / "linked", file, owner);
        EXPECT_EQ(names_in(folder / "real"), owner == FolderOwner::User ? Names {} : Names { stopped });
    }
}

// Two writers of one file at once each get a name of their own, and neither sweeps the other's.
TEST(StaleTemporaries, TwoWritersOfOneFileKeepEachOthersNames)
{
    TemporaryFolder folder;
    auto const pattern = file_temporaries("settings.json");
    // Two names made by one process both carry this process, so the sweep sees a running writer
    // for each; their random parts keep them apart.
    auto const first = own_temporary_name(pattern);
    auto const second = own_temporary_name(pattern);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    write_file_text(folder / *first, "first");
    write_file_text(folder / *second, "second");
    remove_stale_temporaries(real_files(), folder.path(), pattern, FolderOwner::Program);
    Names expected { *first, *second };
    // Sorted to match the order in which names_in lists entries, as the other comparisons in these
    // tests also assume.
    std::ranges::sort(expected);
    EXPECT_EQ(names_in(folder.path()), expected);
}
