// A commit stopped with SIGKILL before each of its file changes in turn, then the next start-up's
// load and repair: the store must always come back whole, holding the lineup's previous copy or its
// new one.

#include "mini_offline/copy_check.h"
#include "mini_offline/crash_scenario.h"
#include "mini_offline/offline_repair.h"
#include "mini_offline/store_fixture.h"
#include "support/child_process.h"

#include <filesystem>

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

        int run_helper(int stop_at)
        {
            ChildProcess helper({ KAVRION_OFFLINE_CRASH_HELPER, app_folder.string(), std::to_string(stop_at) }, {});
            EXPECT_TRUE(helper.started());
            return helper.wait(std::chrono::seconds(60)).value_or(-1);
        }

        // The state after the next start-up, checked as a user would find it.
        void expect_whole_store(bool completed)
        {
            auto const offline = open();
            ASSERT_TRUE(offline->index_trusted) << "the index reads";
            reconcile_offline_folders(*offline);
            auto const entries = entries_of(*offline);
            for (auto const& entry : entries)
                EXPECT_TRUE(offline_copy_intact(*files, root, entry)) << entry.id;
            for (auto const& name : names()) {
                EXPECT_FALSE(name.ends_with(".partial") || name.ends_with(".old") || name == "index.json.tmp") << name;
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

}
}
