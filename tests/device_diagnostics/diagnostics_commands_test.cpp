// The sample, the inventory and the settings shortcuts called as the main page calls them, over
// the machine's fakes.
#include "device_diagnostics/diagnostics_stage.h"
#include "platform/counters/fake_counters.h"
#include "platform/displays/fake_display_configuration.h"
#include "platform/drives/fake_drives.h"
#include "platform/power/fake_power_plans.h"
#include "platform/registry/fake_registry.h"
#include "platform/settings_pages/fake_settings_pages.h"
#include "platform/system_info/fake_system_info.h"

using namespace kavrion;
using namespace kavrion::testing;

namespace {

struct DiagnosticsCommands : DiagnosticsStage {
    // Kept as members so the tests can read the fakes' records: the count of opened queries and
    // the settings pages opened.
    std::shared_ptr<counters::FakeCounters> counters = std::make_shared<counters::FakeCounters>();
    std::shared_ptr<settings_pages::FakeSettingsPages> pages = std::make_shared<settings_pages::FakeSettingsPages>();

    void SetUp() override
    {
        DiagnosticsStage::SetUp();
        // Scripts the processor time counter to return valid data of 37.5.
        counters->script.values[std::string(counters::processor_time_path)]
            = { true, counters::CounterStatus::ValidData, 37.5 };
        // Each fake is handed to the app's state as a pointer to its interface type.
        app().states().manage(std::shared_ptr<counters::Counters>(counters));
        app().states().manage(
            std::shared_ptr<system_info::SystemInfo>(std::make_shared<system_info::FakeSystemInfo>()));
        app().states().manage(std::shared_ptr<drives::Drives>(std::make_shared<drives::FakeDrives>()));
        app().states().manage(std::shared_ptr<power::PowerPlans>(std::make_shared<power::FakePowerPlans>()));
        app().states().manage(std::shared_ptr<registry::Registry>(std::make_shared<registry::FakeRegistry>()));
        app().states().manage(
            std::shared_ptr<displays::DisplayConfiguration>(std::make_shared<displays::FakeDisplayConfiguration>()));
        app().states().manage(std::shared_ptr<settings_pages::SettingsPages>(pages));
    }

    // The fake's query counts on the fake, which goes first.
    void TearDown() override
    {
        // Resets the sampler while the fake counters still exist, dropping its query. If the lock
        // cannot be taken, the sampler is left as it is.
        if (auto sampler = diagnostics->sampler.try_lock())
            **sampler = device_diagnostics::ResourceSampler {};
    }
};

bool holds(std::string const& text, std::string_view part) { return text.find(part) != std::string::npos; }

}

TEST_F(DiagnosticsCommands, SamplesKeepTheirQuerySoTheSecondHasValues)
{
    // The reset starts a fresh sampler. Its first sample has no CPU value, and the second reads
    // the scripted 37.5.
    auto const first = program.call("main", "diagnostics_sample", R"({"reset":true})");
    ASSERT_TRUE(first.resolved) << first.text;
    EXPECT_TRUE(holds(first.text, R"("cpuPercent":null)"));
    EXPECT_TRUE(holds(first.text, R"("label":"C:")"));
    auto const second = program.call("main", "diagnostics_sample");
    ASSERT_TRUE(second.resolved) << second.text;
    EXPECT_TRUE(holds(second.text, R"("cpuPercent":37.5)"));
    EXPECT_TRUE(holds(second.text, "当前电源计划暂不可用"));
    // Only one query was opened across both samples, so the sampler kept it between calls.
    EXPECT_EQ(counters->script.queries_opened, 1);
}

TEST_F(DiagnosticsCommands, ReadsTheInventoryUnderTheLogin)
{
    auto const snapshot = program.call("main", "diagnostics_inventory");
    ASSERT_TRUE(snapshot.resolved) << snapshot.text;
    EXPECT_TRUE(holds(snapshot.text, R"("logicalProcessors":8)"));
    EXPECT_TRUE(holds(snapshot.text, "当前会话的显示设备信息暂不可用"));
}

TEST_F(DiagnosticsCommands, OpensKnownSectionsAndRefusesOthersBeforeTheLogin)
{
    // A section key is checked before the login. While signed out, the answer is the
    // unsupported-entry text, not the login text. Keys match only in exact case and with no
    // spaces.
    sign_out();
    CallCase const cases[] = {
        { "a key of another case", "main", "diagnostics_open_settings", R"({"section":"Power"})", false,
            "不支持这个系统设置入口" },
        { "a key with a space", "main", "diagnostics_open_settings", R"({"section":" power"})", false,
            "不支持这个系统设置入口" },
    };
    expect_answers(program, cases);
    sign_in_again();
    CallCase const signed_in[] = {
        { "a known key", "main", "diagnostics_open_settings", R"({"section":"power"})", true, "null" },
    };
    expect_answers(program, signed_in);
    // Only the known key opened a page; the refused keys opened none.
    EXPECT_EQ(pages->opened(), std::vector<std::string> { "ms-settings:powersleep" });
}
