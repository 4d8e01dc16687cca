// The command gate of the diagnostics commands on the real task runtime: the work's outcome mapped to the
// answer, the busy flags and the locks of DiagnosticsState kept until the work really ends, the
// deadline, the request lock held for the rows that say so, and the gate's login re-checks.

#include "desktop_preview/desktop_preview_gate.h"
#include "device_diagnostics/busy_flags.h"
#include "device_diagnostics/diagnostics_stage.h"
#include "device_diagnostics/gate_rows.h"
#include "embedded_workspaces/embedded_workspaces_commands.h"
#include "equipment_card/save_equipment_card_gate.h"
#include "equipment_detection/peripherals_gate.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kavrion;
using namespace kavrion::device_diagnostics;
using kavrion::desktop_preview::desktop_preview_gate;
using kavrion::equipment_card::save_equipment_card_gate;
using kavrion::equipment_detection::peripherals_gate;
using namespace std::chrono_literals;

namespace {

// Work that waits until the test lets it go.
struct Latch {
    // The test sets this once to release the waiting work. A promise's value can be set only once
    // per latch.
    std::promise<void> open;
    // A shared future lets the work thread wait on it while the promise stays with the test.
    std::shared_future<void> opened = open.get_future().share();
    // Counts works that have started, so a test can wait until the work is really running before
    // probing flags and locks.
    std::atomic<int> entered { 0 };

    // The returned work captures this latch, so the latch must be opened and the work must end
    // before the latch goes out of scope, as each test using it does.
    PrepareWork held_work()
    {
        return [this] {
            return BlockingWork([this](WorkContext const&) -> WorkAnswer {
                ++entered;
                opened.wait();
                return std::string("{\"done\":true}");
            });
        };
    }
};

// The work returns a copy of the given answer, either a reply text or an Error, each time it runs.
PrepareWork answering(WorkAnswer answer)
{
    return [answer] { return BlockingWork([answer](WorkContext const&) { return answer; }); };
}

// The work throws, so the gate must turn the exception into the row's own failure text and still
// free its flag.
PrepareWork throwing()
{
    return [] {
        return BlockingWork([](WorkContext const&) -> WorkAnswer { throw std::runtime_error("the device vanished"); });
    };
}

enum class Outcome : std::uint8_t { Reply, Text, Throw };

// For Reply and Text cases, text is both what the work returns and what the answer must carry. For
// Throw cases it is the row's failure text.
struct OutcomeCase {
    char const* name;
    GateRow const* row;
    Outcome outcome;
    bool resolved;
    char const* text;
};

constexpr OutcomeCase outcome_cases[] = {
    { "a record resolves", &peripherals_gate, Outcome::Reply, true, R"({"mice":[]})" },
    { "a text rejects", &inventory_gate, Outcome::Text, false, "设备读取失败" },
    { "a throw under a busy flag", &desktop_preview_gate, Outcome::Throw, false, "桌面预览读取任务未完成" },
    { "a throw without a flag or lock", &open_settings_gate, Outcome::Throw, false, "系统设置未能打开" },
    { "a throw without a deadline", &save_equipment_card_gate, Outcome::Throw, false, "图片保存任务未完成，请重试" },
};

// The gate's rows and a workspace command, which waits for the same request lock.
struct CommandGate : kavrion::testing::DiagnosticsStage {
    // Routes the workspace commands beside the diagnostics ones, so the show_workspace call in the
    // request-lock test reaches a command that waits for the same lock.
    CommandGate()
        : DiagnosticsStage(commands::CommandTable {
            device_diagnostics::device_diagnostics_commands(), embedded_workspaces::embedded_workspaces_commands() })
    {
    }
};

}

TEST_F(CommandGate, AnswersWithTheWorksRecordOrTextAndFreesTheFlagEvenAfterAThrow)
{
    for (auto const& c : outcome_cases) {
        SCOPED_TRACE(c.name);
        auto const& row = *c.row;
        auto prepare = c.outcome == Outcome::Throw ? throwing()
            : c.outcome == Outcome::Reply          ? answering(std::string(c.text))
                                                   : answering(Error(c.text));
        auto const reply = start(row, prepare).get();
        ASSERT_EQ(reply.ok(), c.resolved);
        EXPECT_EQ(reply ? reply->text : reply.error().text(), c.text);
        // The flag went with the work: the next call runs.
        EXPECT_TRUE(start(row, answering(std::string("null"))).get().ok());
    }
}

TEST_F(CommandGate, ASlowWorkIsAnsweredAtItsDeadlineButKeepsItsFlagUntilItEnds)
{
    // Copies the row so the shortened 1 s deadline leaves the shared peripherals_gate unchanged
    // for the other tests.
    auto row = peripherals_gate;
    row.deadline = 1s;
    Latch latch;
    auto first = start(row, latch.held_work());
    ASSERT_TRUE(kavrion::testing::within_a_while([&] { return latch.entered == 1; }));

    auto const second = start(row, answering(std::string("null"))).get();
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().text(), "外设型号仍在读取，请稍后重试");

    // The gate answers at the 1 s deadline with the slow text while the work is still blocked on
    // the latch.
    auto const slow = first.get();
    ASSERT_FALSE(slow.ok());
    EXPECT_EQ(slow.error().text(), "外设响应较慢，可先手动填写型号");
    // The flag outlives the deadline answer: a call made after it is still refused as busy.
    auto const still_running = start(row, answering(std::string("null"))).get();
    ASSERT_FALSE(still_running.ok());
    EXPECT_EQ(still_running.error().text(), "外设型号仍在读取，请稍后重试");

    latch.open.set_value();
    // The flag clears only when the blocked work really returns, so the test polls instead of
    // checking once.
    ASSERT_TRUE(kavrion::testing::within_a_while([] { return !peripherals_busy; }));
    auto const fresh = start(row, answering(std::string("{}"))).get();
    ASSERT_TRUE(fresh.ok());
    EXPECT_EQ(fresh->text, "{}");
}

TEST_F(CommandGate, AHeldLockIsBusyAndAPoisonedOneStaysBusy)
{
    auto const& inventory = inventory_gate;
    {
        // While the test holds the inventory lock, the gate refuses instead of waiting. The guard
        // is released at the end of the block.
        auto held = diagnostics->inventory.try_lock();
        ASSERT_TRUE(held);
        auto const busy = start(inventory, answering(std::string("{}"))).get();
        ASSERT_FALSE(busy.ok());
        EXPECT_EQ(busy.error().text(), "设备配置仍在读取或状态不可用，请稍后重试");
    }
    EXPECT_TRUE(start(inventory, answering(std::string("{}"))).get().ok());

    auto const& status = power_status_gate;
    // A throw while the power lock is held leaves it poisoned. The loop below shows the poison
    // keeps every row on that lock busy, the balanced-plan row as well as the status read.
    auto const lost = start(status, throwing()).get();
    ASSERT_FALSE(lost.ok());
    EXPECT_EQ(lost.error().text(), "电源信息读取任务未完成");
    EXPECT_TRUE(diagnostics->power.is_poisoned());
    for (auto const* row : { &power_status_gate, &set_balanced_gate }) {
        auto const later = start(*row, answering(std::string("{}"))).get();
        ASSERT_FALSE(later.ok());
        EXPECT_EQ(later.error().text(), "电源设置正在处理中，请稍后重试");
    }
}

TEST_F(CommandGate, HandsTheHeldSamplerToTheSamplersWorkOnly)
{
    std::vector<bool> handed;
    for (auto const* row : { &sample_gate, &inventory_gate }) {
        auto const reply = start(*row, [&handed] {
            return BlockingWork([&handed](WorkContext const& work) -> WorkAnswer {
                // Records whether each work received a sampler, in row order: the sample row
                // first, then the inventory row.
                handed.push_back(work.sampler != nullptr);
                return std::string("{}");
            });
        }).get();
        EXPECT_TRUE(reply.ok());
    }
    EXPECT_EQ(handed, (std::vector { true, false }));
}

// Until the answer, a workspace command's login check waits for the request lock; during the check,
// it does not.
TEST_F(CommandGate, KeepsTheRequestLockUntilTheAnswerOnlyWhereTheRowSaysSo)
{
    struct Case {
        char const* command;
        GateRow const& row;
    };
    Case const cases[]
        = { { "diagnostics_power_status", power_status_gate }, { "diagnostics_peripherals", peripherals_gate } };
    for (auto const& [command, row] : cases) {
        bool const until_answer = row.request_lock == RequestLockHeld::UntilAnswer;
        SCOPED_TRACE(command);
        Latch latch;
        auto running = start(row, latch.held_work());
        ASSERT_TRUE(kavrion::testing::within_a_while([&] { return latch.entered == 1; }));

        // The guard from try_lock is a temporary dropped at the end of the statement, so this
        // probe does not itself block the workspace call below.
        EXPECT_EQ(api->session_change_lock.try_lock().has_value(), !until_answer);
        auto workspace = program.runtime().call({ "main", "main" }, R"({"cmd":"show_workspace","args":{}})");
        // Still waiting after 300 ms shows the workspace call is held back. The 30 s bounds only
        // allow for a slow machine.
        if (until_answer)
            EXPECT_EQ(workspace.wait_for(300ms), std::future_status::timeout);
        else
            EXPECT_EQ(workspace.wait_for(30s), std::future_status::ready);
        latch.open.set_value();
        EXPECT_TRUE(running.get().ok());
        // Once the work ends the lock is free in both cases, so the workspace call finishes either
        // way.
        EXPECT_EQ(workspace.wait_for(30s), std::future_status::ready);
    }
}

TEST_F(CommandGate, RejectsWithTheLoginCheckAndRunsNoWorkWhenSignedOut)
{
    sign_out();
    // Stays false only if the gate checks the login before it calls the preparation.
    bool ran = false;
    auto const reply = start(peripherals_gate, [&ran] {
        ran = true;
        return BlockingWork([](WorkContext const&) -> WorkAnswer { return std::string("{}"); });
    }).get();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().text(), "请先登录Kavrion账号，再进入桌面工作区");
    EXPECT_FALSE(ran);
    EXPECT_FALSE(peripherals_busy);
    EXPECT_TRUE(api->session_change_lock.try_lock().has_value());
}

TEST_F(CommandGate, AFailedPreparationClearsTheFlagAndReleasesTheLock)
{
    auto const& row = save_equipment_card_gate;
    // The preparation fails before any work exists, and its error text becomes the answer
    // unchanged.
    auto const reply = start(row, [] { return Result<BlockingWork>(Error("客户端窗口不可用")); }).get();
    ASSERT_FALSE(reply.ok());
    EXPECT_EQ(reply.error().text(), "客户端窗口不可用");
    EXPECT_FALSE(card_dialog_busy);
    EXPECT_TRUE(api->session_change_lock.try_lock().has_value());
}

TEST_F(CommandGate, ReChecksTheLoginAroundTheWorkWhereTheRowAsks)
{
    auto const& row = desktop_preview_gate;
    struct Case {
        char const* name;
        bool gone_before;
        char const* text;
    };
    for (auto const& c : { Case { "gone before the work", true, "登录状态已变化，请重新登录后读取桌面预览" },
             Case { "gone during the work", false, "登录状态已变化，桌面预览结果未返回" } }) {
        SCOPED_TRACE(c.name);
        int ran = 0;
        auto const reply = start(row, [&] {
            // Signing out inside the preparation makes the check before the work fail, so the work
            // never runs. Otherwise the work signs out itself, and the check after the work
            // replaces its reply.
            if (c.gone_before)
                sign_out();
            return BlockingWork([&](WorkContext const&) -> WorkAnswer {
                ++ran;
                sign_out();
                return std::string("{}");
            });
        }).get();
        ASSERT_FALSE(reply.ok());
        EXPECT_EQ(reply.error().text(), c.text);
        EXPECT_EQ(ran, c.gone_before ? 0 : 1);
        // Restores a login at a new generation so the next case starts signed in.
        sign_in_again();
    }
}
