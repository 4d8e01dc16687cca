/*
 * Runs the real scan against this machine's udev devices and PulseAudio endpoints. Because the
 * contents differ from machine to machine, it checks only the shape of the report: list sizes,
 * ids, non-empty names and the form of the issue list.
 */
#include "equipment_detection/peripheral_scan.h"
#include "platform/audio/pulse_endpoints.h"
#include "platform/devices/udev_devices.h"
#include "support/environment.h"
#include "support/temporary_folder.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kavrion;

// Whatever this machine has: the scan answers with a well-formed report and never fails.
TEST(LiveScan, ScansThisMachineWhateverItFinds)
{
    // HOME and XDG_CONFIG_HOME point into a temporary folder for the test's lifetime. Any lookup
    // the scan makes under them therefore stays inside that folder.
    kavrion::testing::TemporaryFolder const home;
    kavrion::testing::ScopedEnvironment environment;
    environment.set("HOME", home.path().string()).set("XDG_CONFIG_HOME", (home / "config").string());

    auto const report = equipment_detection::peripheral_scan(
        equipment_detection::PeripheralLayers { devices::make_udev_devices, audio::make_pulse_audio_endpoints });

    struct List {
        std::vector<records::PeripheralItem> const& items;
        std::string kind;
    };
    for (auto const& [items, kind] : { List { report.keyboards, "keyboard" }, List { report.mice, "mouse" },
             List { report.headphones, "headphones" } }) {
        SCOPED_TRACE(kind);
        // Each list holds at most 16 items, and ids number them from 1 in list order under the
        // kind's name.
        EXPECT_LE(items.size(), 16u);
        for (std::size_t index = 0; index < items.size(); ++index) {
            EXPECT_EQ(items[index].id, kind + "-" + std::to_string(index + 1));
            EXPECT_FALSE(items[index].name.empty());
        }
    }
    // Issues are capped at 8, sorted and free of repeats.
    EXPECT_LE(report.issues.size(), 8u);
    EXPECT_TRUE(std::ranges::is_sorted(report.issues));
    EXPECT_EQ(std::ranges::adjacent_find(report.issues), report.issues.end());
    // When no keyboard or mouse is found, the report must carry the manual-entry hint.
    if (report.keyboards.empty() && report.mice.empty()) {
        EXPECT_NE(std::ranges::find(report.issues, "未读取到可用的键鼠型号，可手动填写"), report.issues.end());
    }
}
