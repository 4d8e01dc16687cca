// The peripheral scan as the main page calls it, through the program's command table over fixture
// machines: the report's exact text, a login that changes during the scan, and one scan at a time
// even after a slow answer.

#include "device_diagnostics/busy_flags.h"
#include "device_diagnostics/diagnostics_stage.h"
#include "equipment_detection/equipment_detection_commands.h"
#include "equipment_detection/scan_fixture.h"

#include <atomic>
#include <gtest/gtest.h>

using namespace kavrion;
using kavrion::testing::FixtureMachine;
using kavrion::testing::machine_fixture;
using kavrion::testing::within_a_while;

namespace {

struct PeripheralsCommand : kavrion::testing::DiagnosticsStage {
    nlohmann::json machine = machine_fixture("usb_headset");
    // Read by each scan as it starts, on the blocking worker.
    std::atomic<bool> hold_scans = false;
    std::atomic<bool> login_changes_during_scan = false;

    PeripheralsCommand()
        : DiagnosticsStage(commands::CommandTable { equipment_detection::equipment_detection_commands() })
    {
    }

    void SetUp() override
    {
        DiagnosticsStage::SetUp();
        app().states().manage(
            std::make_shared<equipment_detection::PeripheralLayers>(equipment_detection::PeripheralLayers {
                [this] { return make_devices(); }, [this] { return make_endpoints(); } }));
    }

    std::unique_ptr<devices::Devices> make_devices()
    {
        if (login_changes_during_scan)
            sign_in_again();
        within_a_while([this] { return !hold_scans.load(); });
        return std::make_unique<devices::FixtureDevices>(machine.value("devices", nlohmann::json::object()));
    }

    std::unique_ptr<audio::AudioEndpoints> make_endpoints()
    {
        return std::make_unique<audio::FixtureAudioEndpoints>(machine);
    }

    // A scan of this process never outlives its test's fixture.
    void TearDown() override
    {
        hold_scans = false;
        EXPECT_TRUE(within_a_while([] { return !device_diagnostics::peripherals_busy.load(); }));
    }

    std::future<shell::Answer> start_scan()
    {
        return program.runtime().call({ "main", "main" }, R"({"cmd":"diagnostics_peripherals","args":{}})");
    }
};

}

TEST_F(PeripheralsCommand, AnswersWithTheReportOfTheMachine)
{
    for (auto const* name : { "combo_receiver", "usb_headset", "nothing_at_all" }) {
        SCOPED_TRACE(name);
        machine = machine_fixture(name);
        FixtureMachine reference(machine);
        auto const answer = start_scan().get();
        EXPECT_TRUE(answer.resolved);
        EXPECT_EQ(
            answer.text, records::peripheral_report_to_json(equipment_detection::peripheral_scan(reference.sources())));
    }
}

TEST_F(PeripheralsCommand, DropsTheReportWhenTheLoginChangesDuringTheScan)
{
    login_changes_during_scan = true;
    auto const answer = start_scan().get();
    EXPECT_FALSE(answer.resolved);
    EXPECT_EQ(answer.text, "登录状态已变化，外设型号结果未返回");
}

// The slow answer comes after 7 seconds; the flag stays set until the scan itself has ended.
TEST_F(PeripheralsCommand, OneScanAtATimeUntilTheSlowScanEnds)
{
    hold_scans = true;
    auto slow = start_scan();
    ASSERT_TRUE(within_a_while([] { return device_diagnostics::peripherals_busy.load(); }));

    auto const refused = start_scan().get();
    EXPECT_FALSE(refused.resolved);
    EXPECT_EQ(refused.text, "外设型号仍在读取，请稍后重试");

    auto const late = slow.get();
    EXPECT_FALSE(late.resolved);
    EXPECT_EQ(late.text, "外设响应较慢，可先手动填写型号");
    EXPECT_EQ(start_scan().get().text, "外设型号仍在读取，请稍后重试");

    hold_scans = false;
    ASSERT_TRUE(within_a_while([] { return !device_diagnostics::peripherals_busy.load(); }));
    EXPECT_TRUE(start_scan().get().resolved);
}
