// The smoke-test run's web-view folder: made in the system's temporary folder (here reached through
// a link) and removed with everything in it when the run ends, a removal that fails reported; the
// folders that runs whose process no longer runs left there are cleared, and nothing is gone through
// a link. An earlier version's folder tells no machine, so its run may be under way on another one,
// and it stays.

#include "mini/smoke_data_dir.h"
#include "platform/files/fake/fake_files.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/folder_entries.h"
#include "support/temporary_folder.h"
#include "support/writer_names.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace kavrion;
using namespace kavrion::testing;
namespace fs = std::filesystem;

namespace {

// As earlier versions named a run's folder: its process and six characters of mkdtemp.
std::string run_folder(pid_t process, std::string_view random)
{
    return "kavrion-client-mini-smoke-" + std::to_string(process) + "-" + std::string(random);
}

std::string run_folder(pid_t process) { return writer_name({ "kavrion-client-mini-smoke-" }, process); }

}

TEST(SmokeDataDir, IsRemovedWhenTheRunEndsAndTheFoldersOfStoppedRunsAreCleared)
{
    TemporaryFolder temporary;
    TemporaryFolder outside;
    fs::create_directory_symlink(temporary.path(), outside / "tmp");
    fs::create_directory(outside / "mine");
    write_file_text(outside / "mine" / "kept", "mine");
    ScopedEnvironment environment;
    environment.set("TMPDIR", (outside / "tmp").string());

    auto const stopped = run_folder(gone_process);
    fs::create_directories(temporary / stopped / "storage");
    write_file_text(temporary / stopped / "storage" / "cookies", "a stopped run's");
    fs::create_directory_symlink(outside / "mine", temporary / stopped / "linked");
    std::vector<std::string> kept { run_folder(::getppid()), run_folder(gone_process + 1), run_folder(gone_process + 2),
        run_folder(gone_process, "abc"), run_folder(gone_process, "a1B2c3") };
    fs::create_directory(temporary / kept[0]); // a running process's
    fs::create_directory_symlink(outside / "mine", temporary / kept[1]);
    write_file_text(temporary / kept[2], "a file");
    fs::create_directory(temporary / kept[3]); // not a name mkdtemp gives
    fs::create_directory(temporary / kept[4]); // an earlier version's
    std::ranges::sort(kept);

    files::FakeFiles files;
    mini::remove_stopped_smoke_data_dirs(files);
    EXPECT_EQ(names_in(temporary.path()), kept);

    auto const folder = mini::mini_smoke_data_dir();
    ASSERT_TRUE(folder) << folder.error().text();
    EXPECT_EQ(folder->parent_path(), outside / "tmp");
    write_file_text(*folder / "storage", "this run's");
    EXPECT_TRUE(mini::remove_mini_smoke_data_dir(files));
    EXPECT_EQ(names_in(temporary.path()), kept);
    EXPECT_EQ(names_in(outside / "mine"), std::vector<std::string> { "kept" });
    EXPECT_EQ(file_text(outside / "mine" / "kept"), "mine");

    // A removal that fails is reported, with the folder and why.
    auto const moved = temporary.path().string() + "-moved";
    struct Failure {
        char const* name;
        std::function<void()> make, undo;
        std::string reason;
    };
    std::vector<Failure> const failures {
        { "the folder does not go", [&] { files.plan({ files::FileCall::RemoveTree }); }, [&] { files.clear_faults(); },
            std::make_error_code(std::errc::io_error).message() },
        { "the temporary folder has gone", [&] { fs::rename(temporary.path(), moved); },
            [&] { fs::rename(moved, temporary.path()); }, "the temporary folder is no longer there" },
    };
    for (auto const& failure : failures) {
        SCOPED_TRACE(failure.name);
        fs::create_directories(*folder / "data");
        failure.make();
        auto const removed = mini::remove_mini_smoke_data_dir(files);
        failure.undo();
        ASSERT_FALSE(removed);
        EXPECT_EQ(removed.error().text(),
            "the smoke-test web-view folder " + folder->string() + " cannot be removed: " + failure.reason);
        EXPECT_TRUE(mini::remove_mini_smoke_data_dir(files));
        EXPECT_EQ(names_in(temporary.path()), kept);
    }
}
