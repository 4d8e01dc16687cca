// The power commands' operations over the fake plans: the plan, the journal, the mains line and
// changes made between the steps, against the reply or text and the journal left behind.

#include "device_diagnostics/power_journal.h"
#include "device_diagnostics/power_switch.h"
#include "platform/files/fake/fake_files.h"
#include "platform/power/fake_power_plans.h"
#include "platform/power/guid_text.h"
#include "platform/power/known_plans.h"
#include "platform/registry/registry_text.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::device_diagnostics;
using power::PowerCall;

namespace {

constexpr std::string_view saver = power::power_saver_plan;
constexpr std::string_view balanced = power::balanced_plan;
constexpr std::string_view high = power::high_performance_plan;
// Given whenever the set call is refused, has no effect or happens while a guard fails; the
// scenarios expect the journal kept in each such case.
constexpr std::string_view unconfirmed = "未能确认电源操作结果；Kavrion未清除恢复记录，请重新检查当前电源计划后再操作";
constexpr std::string_view session_gone = "登录状态已变化或过期，请重新登录后检查电源计划";
// createdAtMs of every pre-written journal; finding it unchanged afterwards shows a journal was
// reused rather than written again.
constexpr std::uint64_t earlier = 1234;

// Dereferences without a check, so it takes only well-formed GUID texts.
power::Guid plan(std::string_view text) { return *power::guid_from_text(text); }

enum class Operation : std::uint8_t { Switch, Restore, Status };
enum class Journal : std::uint8_t { None, Pending, Corrupt };

// One row per run: the operation, the starting plan, journal and mains state, an optional fake
// set-up, and the expected outcome.
struct Scenario {
    char const* name;
    Operation operation;
    std::string_view active;
    Journal journal = Journal::None;
    std::uint8_t ac = power::ac_online;
    // Applied to the fake before the run: failures, and changes made right before a chosen call.
    void (*arrange)(power::FakePowerPlans& plans, bool& session) = nullptr;
    // The outcome: a rejection text, or the reply's message.
    std::string_view text;
    // Chooses how text is compared: as the error's text when true, otherwise as the reply's
    // message, where empty means no message.
    bool rejected = false;
    // Empty skips the plan check; this is used where the plan cannot be read at all.
    std::string_view active_after;
    // Checked twice: as the journal file's existence and as whether the reply carries a previous
    // scheme name.
    bool journal_after = false;
    bool can_restore = false;
};

// Reading a row: "switch on battery" is rejected with the mains text, Power saver stays and no
// journal is made, so mains is checked before the journal. "switch refused by the system" ends on
// Power saver with the journal present, so the journal comes before the set call and survives an
// unconfirmed result. Restores run on battery, and restoring when Power saver is already back
// succeeds and deletes the journal.
Scenario const scenarios[] = {
    { "switch from Power saver on mains", Operation::Switch, saver, Journal::None, power::ac_online, nullptr,
        "已切换为平衡电源计划，原设置已保存，可随时恢复", false, balanced, true, true },
    { "switch on battery", Operation::Switch, saver, Journal::None, power::ac_offline, nullptr,
        "请先连接交流电源，电池供电或电源状态未知时不调整电源计划", true, saver, false },
    { "switch with the mains line unknown", Operation::Switch, saver, Journal::None, power::ac_unknown, nullptr,
        "请先连接交流电源，电池供电或电源状态未知时不调整电源计划", true, saver, false },
    { "switch from High performance", Operation::Switch, high, Journal::None, power::ac_online, nullptr,
        "仅支持从 Windows 节能计划切换到平衡；当前计划保持不变", true, high, false },
    { "switch with Balanced active and a journal", Operation::Switch, balanced, Journal::Pending, power::ac_online,
        nullptr, "当前已经使用平衡电源计划，无需调整", false, balanced, true, true },
    { "switch reuses a pending journal", Operation::Switch, saver, Journal::Pending, power::ac_online, nullptr,
        "已切换为平衡电源计划，原设置已保存，可随时恢复", false, balanced, true, true },
    { "switch refused by the system", Operation::Switch, saver, Journal::None, power::ac_online,
        [](power::FakePowerPlans& plans, bool&) { plans.refuse_set = true; }, unconfirmed, true, saver, true },
    { "switch that changes nothing", Operation::Switch, saver, Journal::None, power::ac_online,
        [](power::FakePowerPlans& plans, bool&) { plans.ignore_set = true; }, unconfirmed, true, saver, true },
    { "plan changed after the journal", Operation::Switch, saver, Journal::None, power::ac_online,
        [](power::FakePowerPlans& plans, bool&) {
            // The hook replaces the second ActivePlan read with High performance; the row expects
            // the cancel text, High performance left alone and the journal still on disk.
            plans.before(PowerCall::ActivePlan, 2, [](auto& fake) { fake.active = plan(high); });
        },
        "电源计划刚刚发生变化，本次调整已取消", true, high, true },
    { "mains lost after the journal", Operation::Switch, saver, Journal::None, power::ac_online,
        [](power::FakePowerPlans& plans, bool&) {
            // The second mains read reports battery: the switch cancels with the plan still Power
            // saver and the journal kept.
            plans.before(PowerCall::AcLineStatus, 2, [](auto& fake) { fake.ac_line = power::ac_offline; });
        },
        "交流电源已断开或状态未知，本次调整已取消", true, saver, true },
    { "mains lost inside the guarded switch", Operation::Switch, saver, Journal::None, power::ac_online,
        [](power::FakePowerPlans& plans, bool&) {
            // Only the third mains read fails here, and that one yields the unconfirmed text
            // instead of the cancel text, with the plan unchanged.
            plans.before(PowerCall::AcLineStatus, 3, [](auto& fake) { fake.ac_line = power::ac_offline; });
        },
        unconfirmed, true, saver, true },
    { "the session ends after the journal", Operation::Switch, saver, Journal::None, power::ac_online,
        [](power::FakePowerPlans& plans, bool& session) {
            // The session callback turns false on the second plan read, giving the session text
            // and keeping the journal.
            plans.before(PowerCall::ActivePlan, 2, [&session](auto&) { session = false; });
        },
        session_gone, true, saver, true },
    { "the plan cannot be read", Operation::Switch, saver, Journal::None, power::ac_online,
        [](power::FakePowerPlans& plans, bool&) { plans.active.reset(); }, "Windows 暂时无法读取电源计划", true, {},
        false },
    { "a corrupt journal blocks the switch", Operation::Switch, saver, Journal::Corrupt, power::ac_online, nullptr,
        "电源恢复记录损坏", true, saver, true },
    { "restore from Balanced on battery", Operation::Restore, balanced, Journal::Pending, power::ac_offline, nullptr,
        "已恢复原来的电源计划", false, saver, false },
    { "restore after the user went back by hand", Operation::Restore, saver, Journal::Pending, power::ac_online,
        nullptr, "已恢复原来的电源计划", false, saver, false },
    { "restore with a third plan active", Operation::Restore, high, Journal::Pending, power::ac_online, nullptr,
        "电源计划已被其他操作更改，无法安全恢复；新的设置未被覆盖", true, high, true },
    { "restore without a journal", Operation::Restore, balanced, Journal::None, power::ac_online, nullptr,
        "没有需要恢复的电源设置", false, balanced, false },
    { "restore refused by the system", Operation::Restore, balanced, Journal::Pending, power::ac_online,
        [](power::FakePowerPlans& plans, bool&) { plans.refuse_set = true; }, unconfirmed, true, balanced, true },
    { "a corrupt journal blocks the restore", Operation::Restore, balanced, Journal::Corrupt, power::ac_online, nullptr,
        "电源恢复记录损坏", true, balanced, true },
    { "status back on the previous plan", Operation::Status, saver, Journal::Pending, power::ac_online, nullptr,
        "当前已是原电源计划，无需恢复", false, saver, true, false },
    { "status with a third plan", Operation::Status, high, Journal::Pending, power::ac_online, nullptr,
        "电源计划已被其他操作更改，Kavrion不会覆盖新的设置", false, high, true, false },
};

struct PowerOperations : ::testing::Test {
    kavrion::testing::TemporaryFolder folder;
    std::filesystem::path journal_path = folder / "device-power-recovery-v1.json";
    files::FakeFiles files;

    // None writes nothing; Pending writes a real journal from Power saver to Balanced under the
    // same name the fake gives Power saver; Corrupt writes truncated JSON.
    void write_journal(Journal journal)
    {
        if (journal == Journal::Pending) {
            ASSERT_TRUE(power_journal_write(
                files, journal_path, { 1, std::string(saver), "我的节能", std::string(balanced), earlier })
                            .ok());
        } else if (journal == Journal::Corrupt) {
            kavrion::testing::write_file_text(journal_path, R"({"version":1,"previousSch)");
        }
    }
};

}

TEST_F(PowerOperations, EachScenarioEndsWithItsTextPlanAndJournal)
{
    for (auto const& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The loop shares one fixture and folder, so the last scenario's journal is removed first.
        std::filesystem::remove(journal_path);
        write_journal(s.journal);
        // A fresh fake per scenario, so hooks, failures and call counts don't carry over.
        power::FakePowerPlans plans;
        plans.active = plan(s.active);
        // Only Power saver has a registry name; Balanced falls back to the built-in name.
        plans.names[plan(saver)] = registry::string_value_data("我的节能");
        plans.ac_line = s.ac;
        // Read by reference through the context's callback, so an arranged hook can end the
        // session partway through a run.
        bool session = true;
        if (s.arrange)
            s.arrange(plans, session);
        PowerContext const context { plans, files, journal_path, [&session] { return session; } };

        auto const result = s.operation == Operation::Switch ? power_switch_to_balanced(context)
            : s.operation == Operation::Restore              ? power_restore_original(context)
                                                             : power_status_read(context);
        if (s.rejected) {
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().text(), s.text);
        } else {
            ASSERT_TRUE(result.ok()) << result.error().text();
            // value_or turns a missing message into the empty expected text.
            EXPECT_EQ(result->message.value_or(""), s.text);
            EXPECT_EQ(result->can_restore, s.can_restore);
            EXPECT_EQ(result->active_scheme_id, s.active_after);
            EXPECT_EQ(result->previous_scheme_name.has_value(), s.journal_after);
        }
        if (!s.active_after.empty()) {
            EXPECT_EQ(plans.active, plan(s.active_after));
        }
        EXPECT_EQ(std::filesystem::exists(journal_path), s.journal_after);
        // For example, in "switch reuses a pending journal" the switch succeeds, but the journal
        // read back must still be the one written beforehand.
        if (s.journal == Journal::Pending && s.journal_after) {
            auto const kept = power_journal_read(files, journal_path);
            ASSERT_TRUE(kept.ok() && kept->has_value());
            EXPECT_EQ((*kept)->created_at_ms, earlier); // never written again
        }
    }
}

TEST_F(PowerOperations, TheSwitchWritesTheJournalBeforeTheChangeWithTheNameReadThen)
{
    power::FakePowerPlans plans;
    plans.active = plan(saver);
    plans.names[plan(saver)] = registry::string_value_data("我的节能");
    bool journal_before_change = false;
    plans.before(
        PowerCall::SetActivePlan, 1, [&](auto&) { journal_before_change = std::filesystem::exists(journal_path); });
    PowerContext const context { plans, files, journal_path, [] { return true; } };

    auto const switched = power_switch_to_balanced(context);
    ASSERT_TRUE(switched.ok()) << switched.error().text();
    EXPECT_TRUE(journal_before_change);
    // The name in the reply and in the journal is the registry name read before the switch.
    EXPECT_EQ(switched->previous_scheme_name, "我的节能");
    EXPECT_EQ(switched->active_scheme_name, "平衡"); // no name for Balanced: the fallback
    auto const journal = power_journal_read(files, journal_path);
    ASSERT_TRUE(journal.ok() && journal->has_value());
    EXPECT_EQ((*journal)->previous_scheme_id, saver);
    EXPECT_EQ((*journal)->target_scheme_id, balanced);
    EXPECT_EQ((*journal)->previous_scheme_name, "我的节能");
}

TEST_F(PowerOperations, ARestoreWhoseJournalCannotGoCompletesWithoutSwitchingNextTime)
{
    write_journal(Journal::Pending);
    power::FakePowerPlans plans;
    plans.active = plan(balanced);
    PowerContext const context { plans, files, journal_path, [] { return true; } };
    // Only removing the journal fails, so the first restore switches the plan but cannot finish.
    files.plan({ .call = files::FileCall::RemoveFile, .path = journal_path });

    auto const first = power_restore_original(context);
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(first.error().text(), "电源计划已恢复，但恢复记录尚未清除，请重试");
    EXPECT_EQ(plans.active, plan(saver));
    EXPECT_TRUE(std::filesystem::exists(journal_path));

    // Power saver is now active, so the retry only deletes the journal; there is one set call
    // across both attempts.
    auto const second = power_restore_original(context);
    ASSERT_TRUE(second.ok()) << second.error().text();
    EXPECT_EQ(second->message, "已恢复原来的电源计划");
    EXPECT_EQ(plans.calls(PowerCall::SetActivePlan), 1);
    EXPECT_FALSE(std::filesystem::exists(journal_path));
}

TEST_F(PowerOperations, AJournalThatCannotBeWrittenLeavesThePlanAlone)
{
    power::FakePowerPlans plans;
    plans.active = plan(saver);
    PowerContext const context { plans, files, journal_path, [] { return true; } };
    // The flushed write fails for any path, so the journal never reaches disk.
    files.plan({ .call = files::FileCall::WriteFlushed });

    auto const switched = power_switch_to_balanced(context);
    ASSERT_FALSE(switched.ok());
    EXPECT_EQ(switched.error().text(), "恢复记录未能写入磁盘，未改动系统设置");
    EXPECT_EQ(plans.calls(PowerCall::SetActivePlan), 0);
    // Nothing partial is left at the journal path either.
    EXPECT_FALSE(std::filesystem::exists(journal_path));
}
