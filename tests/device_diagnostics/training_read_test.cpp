// The read-back of the trainer's saved settings as the sensitivity page calls it, on the headless
// training view, with the page's answer scripted and held back where a case needs it late.
#include "device_diagnostics/busy_flags.h"
#include "device_diagnostics/device_diagnostics_commands.h"
#include "device_diagnostics/diagnostics_stage.h"
#include "embedded_workspaces/training_stage.h"
#include "training_preferences/training_query.h"

#include <future>

using namespace kavrion;
using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

// Rejection text for a read started while another is still running. Tables compare it after the
// "rejected: " prefix that text_of adds.
constexpr std::string_view busy_text = "训练参数仍在读取，请稍后重试";

// Builds the reply for a read that found nothing usable: both numbers null, source "unavailable",
// and the reason inserted verbatim between quotes, so a reason must not itself contain a quote.
std::string unavailable(std::string_view reason)
{
    return R"({"dpi":null,"sensitivity":null,"source":"unavailable","reason":")" + std::string(reason) + R"("})";
}

struct TrainingRead : TrainingStage {
    // Runs the command on another thread from the main window's origin. This lets a test hold the
    // page's answer and act while the read is still waiting. The wait argument bounds how long the
    // command waits for the page.
    std::future<commands::CommandReply> read_later(std::chrono::milliseconds wait = 30s)
    {
        return std::async(std::launch::async, [this, wait] {
            shell::CallOrigin const origin { "main", "main" };
            return device_diagnostics::diagnostics_training_preferences({ app(), origin }, *api, wait);
        });
    }
    commands::CommandReply read(std::chrono::milliseconds wait = 30s) { return read_later(wait).get(); }

    // True once the training query script has reached any view. read_running polls this so the
    // test acts only once the read is really in flight.
    bool script_handed_over()
    {
        for (auto const& script : views().scripts())
            if (script.text == training_preferences::training_query_script())
                return true;
        return false;
    }

    // Sets the reply the training view gives to script evaluations.
    void answer(std::string const& json) { views().answer_evaluations(label(), json); }

    // On the training page that saved what the script answers, whose answers wait until released.
    void hold_saved_answer(std::string const& json)
    {
        load(training_page());
        answer(json);
        views().hold_evaluations();
    }

    // A read whose script has been handed to the page.
    std::future<commands::CommandReply> read_running()
    {
        auto pending = read_later();
        EXPECT_TRUE(within_a_while([&] { return script_handed_over(); }));
        return pending;
    }

    // Releases any answers still held so a pending read can finish, then waits for the busy flag
    // to clear, so no read spills into the next test.
    void TearDown() override
    {
        views().release_evaluations();
        EXPECT_TRUE(within_a_while([] { return !device_diagnostics::training_read_busy; }));
    }
};

std::string text_of(commands::CommandReply const& reply)
{
    // Flattens a reply into one string: the reply text on success, otherwise the error text after
    // "rejected: ". This lets one table column hold both outcomes.
    return reply ? std::string(reply->text) : "rejected: " + reply.error().text();
}

TEST_F(TrainingRead, ResolvesWhatTheTrainingPageSaved)
{
    struct Case {
        char const* name;
        std::function<void(TrainingRead&)> stage;
        std::string reply;
    };
    // Saved values are not passed through as they are. dpi 50 comes back null while sensitivity
    // 0.5 is kept, and a saved dpi of 800 returns as 800.0.
    Case const cases[] = {
        { "another page of the official site", [](TrainingRead& t) { t.load(official_page("/maps")); },
            unavailable("打开客户端训练场后可读取已保存设置") },
        { "nothing saved yet",
            [](TrainingRead& t) { t.answer(R"({"dpi":null,"sensitivity":null,"state":"missing"})"); },
            unavailable("还没有保存过训练参数，可手动填写") },
        { "dpi 50 and sensitivity 0.5",
            [](TrainingRead& t) { t.answer(R"({"dpi":50,"sensitivity":0.5,"state":"saved"})"); },
            R"({"dpi":null,"sensitivity":0.5,"source":"saved-training","reason":null})" },
        { "never opened (last: the view is gone)",
            [](TrainingRead& t) {
                // The view is closed and its registry entry erased, so the read finds no training
                // workspace and answers as if it was never opened.
                ASSERT_TRUE(t.views().close(t.label()));
                auto data = t.registry->data.lock();
                (*data)->workspaces.erase("full-training");
            },
            unavailable("打开客户端训练场后可读取已保存设置") },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from the training page freshly loaded; the row's stage then changes
        // what the read will find.
        load(training_page());
        c.stage(*this);
        EXPECT_EQ(text_of(read()), c.reply);
    }
}

TEST_F(TrainingRead, ASignOutWhileTheScriptRunsDropsEvenSavedValues)
{
    hold_saved_answer(R"({"dpi":800,"sensitivity":0.45,"state":"saved"})");
    auto pending = read_running();
    // The sign-out lands after the script is handed over but before its held answer is released.
    // The saved values that then arrive are still dropped, with the changed-state reason.
    sign_out();
    views().release_evaluations();
    EXPECT_EQ(text_of(pending.get()), unavailable("训练场或登录状态已变化，请重新读取"));
}

// The page answers long after the wait: the call resolves as slow, and the read stays busy until
// the page's answer has come.
TEST_F(TrainingRead, ALateAnswerKeepsTheReadBusyUntilItComes)
{
    hold_saved_answer(R"({"dpi":800,"sensitivity":0.45,"state":"saved"})");
    // The 100 ms wait runs out while the answer is held, so this read resolves as slow. The busy
    // flag stays set, so the next read is rejected at once instead of running a second script.
    EXPECT_EQ(text_of(read(100ms)), unavailable("训练场响应较慢，可先手动填写参数"));
    EXPECT_EQ(text_of(read()), "rejected: " + std::string(busy_text));
    views().release_evaluations();
    // The flag clears only after the held answer arrives, and a fresh read then returns the saved
    // values.
    ASSERT_TRUE(within_a_while([] { return !device_diagnostics::training_read_busy; }));
    EXPECT_EQ(text_of(read()), R"({"dpi":800.0,"sensitivity":0.45,"source":"saved-training","reason":null})");
}

TEST_F(TrainingRead, TwoQuickCallsReadOnce)
{
    hold_saved_answer(R"({"dpi":1600,"sensitivity":0.35,"state":"saved"})");
    auto first = read_running();
    // While the first read is in flight, a second call is rejected as busy. Once released, the
    // first read alone delivers the saved values.
    EXPECT_EQ(text_of(read()), "rejected: " + std::string(busy_text));
    views().release_evaluations();
    EXPECT_EQ(text_of(first.get()), R"({"dpi":1600.0,"sensitivity":0.35,"source":"saved-training","reason":null})");
}

}
