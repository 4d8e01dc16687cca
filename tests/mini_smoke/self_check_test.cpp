// The self-check on the headless runtime: with the assistant as the set-up builds it, and with a
// ball that is missing.

#include "mini/assistant_program.h"
#include "mini_smoke/self_check.h"
#include "records/json_value.h"
#include "support/file_text.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;

namespace {

// Keeps, in order, the ball's show and hide requests and the sync requests, and drops any other
// runtime traffic so the sequence can be compared whole.
std::vector<std::string> ball_requests(HeadlessApp& program)
{
    std::vector<std::string> found;
    for (auto const& request : program.runtime().requests()) {
        if (request.starts_with("mini-ball:show") || request.starts_with("mini-ball:hide") || request == "sync")
            found.push_back(request);
    }
    return found;
}

// Both pages ask for the state as they start; the check waits for them.
void pages_start(HeadlessApp& program)
{
    // A resolved mini_get_state call from each page is what the self-check waits for before it
    // starts.
    for (auto const* window : { "mini-ball", "mini-panel" })
        ASSERT_TRUE(program.call(window, "mini_get_state").resolved) << window;
}

}

// The report path sits under folders that don't exist yet in the fresh temporary folder, so
// writing the report must create them.
TEST(SelfCheck, ReportsTheWindowsAsSetUpAndExitsWithZero)
{
    TemporaryFolder reports;
    auto const report = reports / "not" / "yet" / "report.json";
    AssistantProgram setup(report);
    setup.self_check = mini_smoke::run_mini_self_check;
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();
    pages_start(program);
    // On a mismatch the message prints the report so the failing field can be seen.
    EXPECT_EQ(program.wait_for_exit(), 0) << file_text(report);

    auto const parsed = records::parse_json_value(file_text(report));
    ASSERT_TRUE(parsed) << file_text(report);
    EXPECT_EQ((*parsed)["ballSize"].dump(), R"({"height":48,"width":48})");
    EXPECT_EQ((*parsed)["panelSize"].dump(), R"({"height":520,"width":360})");
    // appWindow is false here, which the pass rule ignores for the ball.
    EXPECT_EQ((*parsed)["ballFlags"].dump(),
        R"({"appWindow":false,"foreground":false,"noActivate":true,"toolWindow":true,"topMost":true})");
    // The panel reports topMost true, which the rule also ignores.
    EXPECT_EQ((*parsed)["panelFlags"].dump(),
        R"({"appWindow":false,"foreground":false,"noActivate":false,"toolWindow":true,"topMost":true})");
    for (auto const* key : { "passed", "ballIpcReady", "panelIpcReady", "initialHidden", "showHideLifecycle",
             "ballDoesNotFocus", "workbenchPresent" })
        EXPECT_EQ((*parsed)[key], true) << key;
    // Visibility is read only after the window system has taken the show and the hide; the ball is
    // left hidden.
    EXPECT_EQ(
        ball_requests(program), (std::vector<std::string> { "mini-ball:show", "sync", "mini-ball:hide", "sync" }));
    // Each show and hide is followed by a sync, so visibility is read only after the window system
    // has applied the change.
    EXPECT_FALSE(program.runtime().window("mini-ball")->visible);
}

// The program has no mini-ball window. ready_pages is preset, so the check doesn't wait on pages
// that will never start.
TEST(SelfCheck, AMissingBallGivesTheFailureFormAndExitsWithOne)
{
    TemporaryFolder reports;
    auto const report = reports / "report.json";
    // The old file is longer than the failure form, so the exact match below proves the file is
    // truncated rather than left with a tail.
    write_file_text(report, "an older, longer report that the new one replaces in place");
    auto assistant = std::make_shared<mini::Runtime>();
    assistant->ready_pages = mini::ball_page_ready | mini::other_page_ready;
    shell::Builder builder;
    builder.manage(assistant)
        .manage<files::Files>(std::make_shared<files::FakeFiles>())
        .setup(create_window({ .label = "main", .url = "index.html", .visible = false }))
        .setup(create_window({ .label = "mini-panel", .url = "mini/index.html?window=panel", .visible = false }));
    HeadlessApp program(builder);
    ASSERT_TRUE(program.built()) << program.error();

    // The check is called directly here instead of through an AssistantProgram setup.
    mini_smoke::run_mini_self_check(program.app(), report);
    EXPECT_EQ(program.wait_for_exit(), 1);
    EXPECT_EQ(file_text(report), "{\n  \"error\": \"窗口暂时不可用\",\n  \"passed\": false\n}");
    // The check fails before it shows, hides or syncs anything.
    EXPECT_TRUE(program.runtime().requests().empty()) << "no window touched";
}
