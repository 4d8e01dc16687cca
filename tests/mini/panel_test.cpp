/*
 * Drives the assistant panel and ball through commands and runtime events, and checks what each
 * step leaves behind: the panel's open flag and view, whether its window is shown, the
 * "mini:state" events sent, and how many times public requests were cancelled. Panel steps go
 * through run_steps, which calls each command from the ball window, lets the loop turn once and
 * compares the result against a Step. Further tests cover closing on focus loss and on close
 * requests, and dragging and snapping the ball across displays.
 */
#include "mini/assistant_program.h"
#include "platform/shell/window_requests.h"
#include "records/mini_records.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;

namespace {

// The windows "mini:state" went to, in order.
std::vector<std::string> state_events(HeadlessApp& program)
{
    std::vector<std::string> windows;
    for (auto const& emitted : program.runtime().emitted()) {
        if (emitted.event == "mini:state")
            windows.push_back(emitted.window_label);
    }
    return windows;
}

std::size_t cancels(AssistantProgram const& setup)
{
    // Counts the "cancel" entries that the cancel_public_requests hook has logged so far.
    return std::ranges::count(setup.hooks_ran->entries(), std::string("cancel"));
}

bool panel_shown(HeadlessApp& program) { return program.runtime().window("mini-panel")->visible; }

// What one step must leave behind.
struct Step {
    char const* name;
    char const* command;
    char const* arguments;
    char const* refusal; // none: answered with the state
    bool open;
    char const* view;
    std::size_t events; // "mini:state" sent so far, to the ball and the panel each time
    std::size_t cancels;
};

void run_steps(AssistantProgram& setup, HeadlessApp& program, std::span<Step const> steps)
{
    for (auto const& step : steps) {
        SCOPED_TRACE(step.name);
        auto const reply = program.call("mini-ball", step.command, step.arguments);
        program.settle(); // the events go out on the loop's next turn
        auto const state = mini_state(program);
        EXPECT_EQ(reply.resolved, step.refusal == nullptr) << reply.text;
        // An accepted command answers with the serialized state as it stands after the step.
        EXPECT_EQ(reply.text, step.refusal ? step.refusal : records::mini::serialize_mini_state(state));
        EXPECT_EQ(state.panel_open, step.open);
        EXPECT_EQ(panel_shown(program), step.open);
        EXPECT_EQ(state.panel_view, step.view);
        EXPECT_EQ(state_events(program).size(), step.events);
        EXPECT_EQ(cancels(setup), step.cancels);
    }
}

}

TEST(Panel, OpensClosesAndTogglesAsEventSequences)
{
    AssistantProgram setup;
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();

    // Counts are cumulative: each change of the open flag or the view sends two events, one per
    // window, and every close cancels once even when the panel is already closed, while refused
    // steps leave both counts as they were. A toggle while open closes and keeps the view; a
    // toggle with a null view opens on home.
    Step const steps[] = {
        { "close while closed: no event, still cancels", "mini_close_panel", "{}", nullptr, false, "home", 0, 1 },
        { "open without a view", "mini_open_panel", "{}", nullptr, true, "home", 2, 1 },
        { "open while open switches the view", "mini_open_panel", R"({"view":"settings"})", nullptr, true, "settings",
            4, 1 },
        { "views are compared exactly", "mini_open_panel", R"({"view":"Settings"})", "未知页面", true, "settings", 4,
            1 },
        { "a view of the wrong type", "mini_open_panel", R"({"view":1})",
            "invalid args `view` for command `mini_open_panel`: invalid type: integer `1`, expected a string", true,
            "settings", 4, 1 },
        { "toggle closes", "mini_toggle_panel", R"({"view":"home"})", nullptr, false, "settings", 6, 2 },
        { "toggle opens on the view", "mini_toggle_panel", R"({"view":null})", nullptr, true, "home", 8, 2 },
        { "close", "mini_close_panel", "{}", nullptr, false, "home", 10, 3 },
    };
    run_steps(setup, program, steps);
    // Every state change reaches the ball first and the panel second, so the even indexes are the
    // ball's.
    for (std::size_t i = 0; i < state_events(program).size(); ++i)
        EXPECT_EQ(state_events(program)[i], i % 2 == 0 ? "mini-ball" : "mini-panel") << i;
    // Opened beside the ball at the right edge: to its left, bottom edges in line.
    EXPECT_EQ(program.runtime().window("mini-panel")->position, (ScreenPoint { 1492, 262 }));
    EXPECT_EQ(program.runtime().window("mini-panel")->size, (ScreenSize { 360, 520 }));
}

TEST(Panel, ClosesWhenAnotherWindowTakesTheFocusOrOnACloseRequest)
{
    for (bool const smoke : { false, true }) {
        SCOPED_TRACE(smoke ? "smoke-test mode" : "normal");
        TemporaryFolder reports;
        // Each pass makes its own program; in the smoke pass the report path switches on
        // smoke-test mode.
        AssistantProgram setup(smoke ? std::optional(reports / "report.json") : std::nullopt);
        HeadlessApp program(setup.builder);
        ASSERT_TRUE(program.built()) << program.error();
        auto open = [&] { ASSERT_TRUE(program.call("mini-ball", "mini_open_panel").resolved); };

        open();
        EXPECT_EQ(program.runtime().window("mini-panel")->focused, true);
        program.runtime().set_foreground("mini-ball"); // the ball's own top-level: stays open
        program.settle();
        program.settle();
        EXPECT_TRUE(mini_state(program).panel_open);
        program.runtime().set_foreground("mini-card");
        program.settle();
        program.settle();
        EXPECT_EQ(mini_state(program).panel_open, smoke) << "focus loss closes the panel, not in smoke-test mode";

        open();
        // Unlike focus loss, close requests close the panel in smoke-test mode too.
        ASSERT_TRUE(shell::request_window(program.runtime(), "mini-panel", shell::WindowRequest::Close).ok());
        ASSERT_TRUE(shell::request_window(program.runtime(), "mini-ball", shell::WindowRequest::Close).ok());
        program.settle();
        EXPECT_FALSE(mini_state(program).panel_open);
        EXPECT_TRUE(program.runtime().window("mini-panel") && program.runtime().window("mini-ball"))
            << "neither window is ever destroyed";
    }
}

TEST(BallPlacement, DragsOnlyTheBallAndPlacesItWhereItWasDropped)
{
    AssistantProgram setup;
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();
    auto const runtime = assistant(program);

    ASSERT_TRUE(program.call("mini-ball", "mini_open_panel").resolved);
    CallCase const drags[] = {
        { "from the panel", "mini-panel", "mini_start_drag", "{}", false, "仅悬浮球可拖动" },
        { "from the ball", "mini-ball", "mini_start_drag", "{}", true, "null" },
    };
    // A drag may only start from the ball; the panel's request is refused with its own text.
    expect_answers(program, drags);
    EXPECT_FALSE(mini_state(program).panel_open) << "an open panel closes before the drag";
    EXPECT_EQ(program.runtime().requests().back(), "mini-ball:start-move-drag");

    // Dropped on the left half: snapped to the left edge, the height kept, the place recorded.
    program.runtime().end_move_drag("mini-ball", { 700, 300 });
    program.settle();
    program.settle();
    // 700 lies in the left half of the 1920-wide display, so x goes to the 8-pixel margin while y
    // stays at 300.
    EXPECT_EQ(program.runtime().window("mini-ball")->position, (ScreenPoint { 8, 300 }));
    EXPECT_EQ(**runtime->saved_position.lock(), (records::mini::SavedPosition { 8, 300 }));

    // A second display at scale 1.5 takes the ball: its work area and margin 12.
    setup.displays->set({ display(full_hd), display({ { 1920, 0 }, { 2880, 1620 } }, 1.5, false) });
    program.runtime().end_move_drag("mini-ball", { 4000, 1600 });
    program.settle();
    program.settle();
    // The margin grows with the display's scale, 8 × 1.5 = 12, but the ball stays 48 wide: x =
    // 1920 + 2880 − 48 − 12 = 4740, and y 1600 is pulled up to 1620 − 48 − 12 = 1560 so the ball
    // stays inside the work area.
    EXPECT_EQ(program.runtime().window("mini-ball")->position, (ScreenPoint { 1920 + 2880 - 48 - 12, 1620 - 48 - 12 }));

    // That display goes away: the ball comes back to the primary one's right edge.
    setup.displays->set({ display(full_hd) });
    program.runtime().change_displays();
    program.settle();
    program.settle();
    // Back on the primary display, x is 1920 − 48 − 8 = 1864, and the former y of 1560 is pulled
    // up to 1080 − 48 − 8 = 1024.
    EXPECT_EQ(program.runtime().window("mini-ball")->position, (ScreenPoint { 1864, 1024 }));

    setup.displays->set({});
    CallCase const without_display[] = {
        { "snap", "mini-ball", "mini_snap_ball", "{}", false, "显示器不可用" },
        { "open", "mini-ball", "mini_open_panel", "{}", false, "显示器不可用" },
    };
    // Both commands answer with the display error once no display is reported.
    expect_answers(program, without_display);
    EXPECT_FALSE(mini_state(program).panel_open) << "a failed placement changes nothing";
}
