// A commit stopped with SIGKILL before each of its file changes in turn, or failing to write its
// index, then the next start-up's load and repair: the store must always come back whole, holding the
// lineup's previous copy or its new one.

#include "mini_offline/copy_check.h"
#include "mini_offline/crash_scenario.h"
#include "mini_offline/offline_commit.h"
#include "mini_offline/offline_repair.h"
#include "mini_offline/store_fixture.h"
#include "platform/files/temporary_names.h"
#include "support/child_process.h"
#include "support/folder_entries.h"
#include "support/small_disk.h"

#include <filesystem>
#include <thread>

namespace kavrion::testing {
namespace {

    using namespace mini_offline;
    namespace scenario = crash_scenario;

    constexpr int killed = 128 + 9;
    constexpr int longest_commit = 40; // far more changes than the commit makes

    class CrashTest : public StoreFixture {
    protected:
        void prepare()
        {
            std::filesystem::remove_all(root);
            store(scenario::stored_entries());
            write_copy_files(staging_folder(root, scenario::lineup), scenario::new_copy());
        }

        Result<EvictedIds> commit()
        {
            auto const offline = open();
            return commit_offline_copy(*offline, root, staging_folder(root, scenario::lineup), scenario::new_copy(),
                false, offline->cancel.watch(), std::nullopt);
        }

        int run_helper(int stop_at)
        {
            ChildProcess helper({ KAVRION_OFFLINE_CRASH_HELPER, app_folder.string(), std::to_string(stop_at) }, {});
            EXPECT_TRUE(helper.started());
            return helper.wait(std::chrono::seconds(60)).value_or(-1);
        }

        // The state after the next start-up, checked as a user would find it. It comes over a minute
        // later: a temporary index of this minute could be another client's write in progress.
        void expect_whole_store(bool completed)
        {
            for (auto const& name : names()) {
                if (files::is_temporary_of(name, index_file_name)) {
                    ASSERT_TRUE(make_older(root / name, std::chrono::minutes(2))) << name;
                }
            }
            auto const offline = open();
            ASSERT_TRUE(offline->index_trusted) << "the index reads";
            reconcile_offline_folders(*offline);
            auto const entries = entries_of(*offline);
            for (auto const& entry : entries)
                EXPECT_TRUE(offline_copy_intact(*files, root, entry)) << entry.id;
            for (auto const& name : names()) {
                EXPECT_FALSE(name.ends_with(".partial") || name.ends_with(".old")
                    || files::is_temporary_of(name, index_file_name))
                    << name;
            }
            auto const lineup = std::ranges::find(entries, scenario::lineup, &OfflineEntry::id);
            ASSERT_NE(lineup, entries.end()) << "the lineup lost every copy";
            EXPECT_TRUE(*lineup == scenario::new_copy() || (!completed && *lineup == scenario::previous_copy()));
            for (std::uint32_t id = scenario::evicted + 1; id < scenario::evicted + scenario::other_cards; ++id)
                EXPECT_EQ(std::ranges::count(entries, id, &OfflineEntry::id), 1) << id;
            EXPECT_FALSE(completed && std::ranges::count(entries, scenario::evicted, &OfflineEntry::id) > 0)
                << "the planned eviction happened";
        }
    };

    TEST_F(CrashTest, EveryStepOfACommitLeavesAWholeStore)
    {
        int stops = 0;
        bool completed = false;
        for (int stop_at = 1; stop_at <= longest_commit && !completed; ++stop_at) {
            SCOPED_TRACE("stopped before change " + std::to_string(stop_at));
            prepare();
            int const code = run_helper(stop_at);
            completed = code == 0;
            if (!completed) {
                ASSERT_EQ(code, killed);
                ++stops;
            }
            expect_whole_store(completed);
            if (HasFatalFailure())
                return;
        }
        EXPECT_TRUE(completed);
        EXPECT_GE(stops, 5) << "the commit's changes were each stopped at";
    }

    // A commit whose index cannot be written fails, and the next start-up finds the store it had
    // before, the copy it was to evict included. The full disk is a small memory file system where
    // the test may mount one, else the same failure planned in the files.
    TEST_F(CrashTest, ACommitWhoseIndexCannotBeWrittenLeavesTheStoreAsItWas)
    {
        auto const full = std::make_error_code(std::errc::no_space_on_device);
        struct Case {
            char const* name;
            bool small_disk;
            files::FileFault fault;
        };
        Case const cases[] = {
            { "the index write fails", false, { .call = files::FileCall::WriteFlushed } },
            { "the disk is full", true,
                { .call = files::FileCall::WriteFlushed, .times = files::every_call, .error = full } },
        };
        for (auto const& c : cases) {
            SCOPED_TRACE(c.name);
            std::optional<std::string> no_disk = "not asked for";
            // A mount namespace belongs to the thread that made it: the whole row runs on one thread.
            std::thread([&] {
                if (c.small_disk)
                    no_disk = mount_small_disk(app_folder, 2 * 1024 * 1024);
                files->clear_faults();
                prepare();
                if (no_disk)
                    files->plan(c.fault);
                else
                    fill_disk(app_folder / "filler");

                auto const committed = commit();
                ASSERT_FALSE(committed.ok());
                EXPECT_TRUE(committed.error().text().ends_with("离线索引")) << committed.error().text();
                files->clear_faults();
                std::filesystem::remove(app_folder / "filler");

                expect_whole_store(false);
                EXPECT_EQ(entries_of(*open()), scenario::stored_entries());
            }).join();
            if (c.small_disk && no_disk)
                RecordProperty("full disk", "planned in the files: " + *no_disk);
        }
    }

}
}
