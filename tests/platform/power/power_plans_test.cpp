// The Linux power plans: the mains rule over the kernel's supplies, the daemon's profiles as plans,
// and the plan file beside the emulated registry.

#include "platform/power/guid_text.h"
#include "platform/power/known_plans.h"
#include "platform/power/linux_power_plans.h"
#include "platform/power/mains.h"
#include "platform/power/plan_file.h"
#include "platform/registry/registry_text.h"
#include "support/file_text.h"
#include "support/real_files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::power;
using kavrion::testing::write_file_text;

namespace {

// Parses a GUID literal and dereferences the result without a check, so it is only given
// well-formed GUID text.
Guid plan(std::string_view text) { return *guid_from_text(text); }

// One row of the mains table: a name for the trace, the supplies in the order type, online and
// status text, each with the kernel's trailing newline, and the expected line status.
struct MainsCase {
    char const* name;
    std::vector<PowerSupply> supplies;
    std::uint8_t expected;
};

// The daemon as the two calls show it.
struct ScriptedDaemon final : ProfileDaemon {
    // What active_profile reports; the test sets it directly to play the daemon switching
    // profiles.
    std::optional<std::string> profile;
    // When set, set_active_profile fails and leaves profile unchanged, which plays a daemon
    // refusing the switch.
    bool refuse = false;

    std::optional<std::string> active_profile() override { return profile; }
    // Records the wanted name so the test can check which profile a plan was turned into.
    bool set_active_profile(std::string_view wanted) override
    {
        if (refuse)
            return false;
        profile = std::string(wanted);
        return true;
    }
};

// Each test gets a fresh temporary folder; the registry and supplies paths inside it are not
// created here, so a test starts without either.
struct LinuxPlans : ::testing::Test {
    kavrion::testing::TemporaryFolder folder;
    std::filesystem::path registry = folder / "registry";
    std::filesystem::path supplies = folder / "power_supply";
};

}

TEST(Mains, FollowsTheSuppliesAsWindowsWouldReportTheLine)
{
    // The rows give the rule: no supply at all counts as online; a Mains or USB supply decides by
    // its online file, so "mains offline" is offline even beside a charging battery; a battery
    // alone is offline when discharging, online when charging or full, and unknown when not
    // charging or when its status is empty.
    MainsCase const cases[] = {
        { "no supply", {}, ac_online },
        { "mains online", { { "Mains\n", "1\n", "" }, { "Battery\n", "", "Discharging\n" } }, ac_online },
        { "USB online", { { "Mains\n", "0\n", "" }, { "USB\n", "1\n", "" } }, ac_online },
        { "mains offline", { { "Mains\n", "0\n", "" }, { "Battery\n", "", "Charging\n" } }, ac_offline },
        { "a battery discharging", { { "Battery\n", "", "Discharging\n" } }, ac_offline },
        { "a battery charging", { { "Battery\n", "", "Charging\n" } }, ac_online },
        { "a battery full", { { "Battery\n", "", "Full\n" } }, ac_online },
        { "a battery not charging", { { "Battery\n", "", "Not charging\n" } }, ac_unknown },
        { "an unreadable battery", { { "Battery\n", "", "" } }, ac_unknown },
    };
    for (auto const& c : cases) {
        // Names the row in any failure, since the loop runs every row in one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ac_line_status_of(c.supplies), c.expected);
    }
}

TEST_F(LinuxPlans, ReadsTheSuppliesFolder)
{
    // No daemon factory is needed: this test only reads the supplies folder.
    LinuxPowerPlans plans(kavrion::testing::real_files(), nullptr, registry, supplies);
    EXPECT_EQ(plans.ac_line_status(), ac_online); // no folder: a machine without supplies
    // A lone discharging battery means the machine runs on it.
    std::filesystem::create_directories(supplies / "BAT0");
    write_file_text(supplies / "BAT0" / "type", "Battery\n");
    write_file_text(supplies / "BAT0" / "status", "Discharging\n");
    EXPECT_EQ(plans.ac_line_status(), ac_offline);
    // Adding a mains supply that is online turns the answer to online, so each call reads the
    // folder again and the mains outranks the battery.
    std::filesystem::create_directories(supplies / "AC");
    write_file_text(supplies / "AC" / "type", "Mains\n");
    write_file_text(supplies / "AC" / "online", "1\n");
    EXPECT_EQ(plans.ac_line_status(), ac_online);
}

TEST_F(LinuxPlans, MapsTheDaemonsProfilesToPlansAndReadsNoNames)
{
    auto daemon = std::make_shared<ScriptedDaemon>();
    // The factory hands back the same daemon on every call, so the loop can change its profile
    // between calls.
    LinuxPowerPlans plans(
        kavrion::testing::real_files(), [daemon] { return daemon; }, registry, supplies);
    struct Case {
        char const* profile;
        std::optional<std::string_view> plan;
    };
    // The three known profiles map to the three known plan GUIDs; any other profile name, such as
    // "turbo", gives no active plan.
    for (auto const& c : { Case { "power-saver", power_saver_plan }, Case { "balanced", balanced_plan },
             Case { "performance", high_performance_plan }, Case { "turbo", std::nullopt } }) {
        SCOPED_TRACE(c.profile);
        daemon->profile = c.profile;
        auto const active = plans.active_plan();
        EXPECT_EQ(active.has_value(), c.plan.has_value());
        if (c.plan) {
            EXPECT_EQ(guid_text(*active), *c.plan);
            // A plan that comes from the daemon has no name to read.
            EXPECT_FALSE(plans.plan_name(*active));
        }
    }
    // Setting a plan sends the matching profile name to the daemon.
    EXPECT_TRUE(plans.set_active_plan(plan(balanced_plan)));
    EXPECT_EQ(daemon->profile, "balanced");
    EXPECT_TRUE(plans.set_active_plan(plan(power_saver_plan)));
    EXPECT_EQ(daemon->profile, "power-saver");
    // A GUID that is none of the three known plans is refused.
    EXPECT_FALSE(plans.set_active_plan(plan("00000000-0000-0000-0000-000000000001")));
    // A refusal by the daemon turns into a failed set.
    daemon->refuse = true;
    EXPECT_FALSE(plans.set_active_plan(plan(balanced_plan)));
    // While a daemon answers, no plan file is written to the registry folder.
    EXPECT_FALSE(std::filesystem::exists(registry / plan_file_name));
}

TEST_F(LinuxPlans, WithoutTheDaemonKeepsThePlanInThePlanFile)
{
    LinuxPowerPlans plans(
        kavrion::testing::real_files(), [] { return std::shared_ptr<ProfileDaemon>(); }, registry, supplies);
    // Before any plan file exists, the default plans apply and balanced is active.
    ASSERT_EQ(plans.active_plan(), plan(balanced_plan)); // a fresh machine's plans
    // Plan names come back as registry string data, UTF-16 with a terminator.
    EXPECT_EQ(plans.plan_name(plan(power_saver_plan)), registry::string_value_data("节能"));

    ASSERT_TRUE(plans.set_active_plan(plan(power_saver_plan)));
    EXPECT_EQ(plans.active_plan(), plan(power_saver_plan));
    // Reading the file again shows the switch was saved, with only the active plan changed and the
    // list of plans left as the defaults.
    auto const stored = load_stored_plans(kavrion::testing::real_files(), registry);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->active, power_saver_plan);
    EXPECT_EQ(stored->plans, default_stored_plans().plans);

    EXPECT_FALSE(plans.set_active_plan(plan("00000000-0000-0000-0000-000000000001"))); // not listed
    // A plan file whose active entry is not a GUID gives no active plan, and setting a plan over
    // it fails as well.
    write_file_text(registry / plan_file_name, R"({"active":"not a guid","plans":[]})");
    EXPECT_FALSE(plans.active_plan());
    EXPECT_FALSE(plans.set_active_plan(plan(balanced_plan)));
}

TEST(PlanFile, ReadsOnlyItsOwnForm)
{
    struct Case {
        char const* name;
        char const* text;
        bool ok;
    };
    // A null text stands for the default plans written out and read back; upper-case GUIDs are
    // accepted, while a short GUID, a listed id that is not a GUID, a missing plans key and broken
    // JSON are all refused.
    Case const cases[] = {
        { "the default plans", nullptr, true },
        { "an upper-case GUID", R"({"active":"381B4222-F694-41F0-9685-FF5BB260DF2E","plans":[]})", true },
        { "a GUID that is not one", R"({"active":"381b4222","plans":[]})", false },
        { "a listed GUID that is not one",
            R"({"active":"381b4222-f694-41f0-9685-ff5bb260df2e","plans":[{"id":"x","name":"n"}]})", false },
        { "a missing key", R"({"active":"381b4222-f694-41f0-9685-ff5bb260df2e"})", false },
        { "not JSON", "{", false },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto const text = c.text ? std::string(c.text) : stored_plans_to_text(default_stored_plans());
        auto const read = stored_plans_from_text(text);
        EXPECT_EQ(read.ok(), c.ok);
        // Only the round-trip row is compared in full with the defaults.
        if (!c.text && read.ok()) {
            EXPECT_EQ(*read, default_stored_plans());
        }
    }
}
