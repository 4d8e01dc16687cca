// The three power commands as the main page calls them, through the program's command table: the
// emulated plan switched, the journal written in the roaming folder and deleted again, and a corrupt
// journal refusing every one of them.

#include "device_diagnostics/diagnostics_stage.h"
#include "platform/power/fake_power_plans.h"
#include "platform/power/guid_text.h"
#include "platform/power/known_plans.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

using namespace kavrion;

namespace {

// Each test gets the diagnostics stage with APPDATA pointed at its own temporary roaming folder
// and a fake plan set registered with the app, so the commands act on the fake and the test can
// read the fake's plan and call counts afterwards.
struct PowerCommands : kavrion::testing::DiagnosticsStage {
    kavrion::testing::TemporaryFolder roaming;
    kavrion::testing::ScopedEnvironment environment;
    std::shared_ptr<power::FakePowerPlans> plans = std::make_shared<power::FakePowerPlans>();
    // Where the commands are expected to keep the journal, under the roaming folder; the first
    // test checks that it appears on the switch and goes on the restore.
    std::filesystem::path journal = roaming / "top.kavrion.client" / "device-power-recovery-v1.json";

    void SetUp() override
    {
        DiagnosticsStage::SetUp();
        // Set before any command runs, so the journal path resolves inside the temporary folder.
        environment.set("APPDATA", roaming.path().string());
        // Starting on Power saver is what allows the switch to Balanced.
        plans->active = power::guid_from_text(power::power_saver_plan);
        app().states().manage(std::shared_ptr<power::PowerPlans>(plans));
    }

    shell::Answer call(std::string_view command)
    {
        // Wraps the name into the page's request object with empty args, sends it to the main,
        // main entry and waits on the answer.
        return program.runtime()
            .call({ "main", "main" }, R"({"cmd":")" + std::string(command) + R"(","args":{}})")
            .get();
    }
};

}

TEST_F(PowerCommands, SwitchToBalancedAndBackThroughTheJournal)
{
    auto const status = call("diagnostics_power_status");
    ASSERT_TRUE(status.resolved) << status.text;
    // With no journal yet, the status says nothing can be restored and has no previous name.
    EXPECT_EQ(status.text,
        R"({"activeSchemeId":"a1841308-3541-4fab-bc81-f71556f20b4a","activeSchemeName":"节能","canRestore":false,)"
        R"("previousSchemeName":null,"message":null})");

    auto const switched = call("diagnostics_set_balanced");
    ASSERT_TRUE(switched.resolved) << switched.text;
    EXPECT_EQ(plans->active, power::guid_from_text(power::balanced_plan));
    EXPECT_TRUE(std::filesystem::is_regular_file(journal));

    auto const restored = call("diagnostics_restore_power");
    ASSERT_TRUE(restored.resolved) << restored.text;
    EXPECT_EQ(plans->active, power::guid_from_text(power::power_saver_plan));
    EXPECT_FALSE(std::filesystem::exists(journal));
}

TEST_F(PowerCommands, ACorruptJournalRefusesEveryCommand)
{
    std::filesystem::create_directories(journal.parent_path());
    kavrion::testing::write_file_text(journal, R"({"version":1,)");
    for (auto command : { "diagnostics_power_status", "diagnostics_set_balanced", "diagnostics_restore_power" }) {
        SCOPED_TRACE(command);
        auto const answer = call(command);
        EXPECT_FALSE(answer.resolved);
        EXPECT_EQ(answer.text, "电源恢复记录损坏");
    }
    EXPECT_EQ(plans->active, power::guid_from_text(power::power_saver_plan));
    // No command reached the set call, the switch included, so the corrupt journal is checked
    // before the plan is touched.
    EXPECT_EQ(plans->calls(power::PowerCall::SetActivePlan), 0);
}
