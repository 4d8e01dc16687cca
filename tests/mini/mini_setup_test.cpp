/*
 * Checks what mini::install leaves behind on the headless runtime: the order in which the
 * assistant's module hooks run, the requests sent to the ball and panel windows, their
 * configuration and placement, the saved position, the settings path and the tray menu. Further
 * tests cover windows deferred until after the main page, smoke-test mode, and a set-up with no
 * display. Window requests are read back from the runtime's log, where each one is written as
 * "label:request".
 */
#include "mini/assistant_program.h"
#include "records/mini_records.h"
#include "support/environment.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;

namespace {

// Keeps only one window's requests, with the "label:" prefix removed, in the order they were sent;
// an empty list means that window got none.
std::vector<std::string> requests_of(HeadlessApp& program, std::string const& label)
{
    std::vector<std::string> found;
    for (auto const& request : program.runtime().requests()) {
        if (request.starts_with(label + ":"))
            found.push_back(request.substr(label.size() + 1));
    }
    return found;
}

}

TEST(AssistantSetup, BuildsHiddenWindowsPlacesTheBallAtTheRightEdgeAndShowsIt)
{
    AssistantProgram setup;
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();

    // The modules built on the assistant, in the set-up's order: the card before the state exists.
    auto const ran = setup.hooks_ran->entries();
    // No self-check entry appears outside smoke-test mode, so exactly three hooks have run.
    ASSERT_EQ(ran.size(), 3u) << ::testing::PrintToString(ran);
    EXPECT_EQ(ran[0], "public data");
    EXPECT_TRUE(ran[1].starts_with("offline store ")) << ran[1];
    // The entry has no " after the runtime" suffix, so the card state was loaded before the
    // Runtime state was registered.
    EXPECT_EQ(ran[2], "card state");

    // Created hidden, styled, sized, then placed: the default position (1848, 734) snapped to the
    // right edge with the 8-pixel margin.
    EXPECT_EQ(requests_of(program, "mini-ball"),
        (std::vector<std::string> { "style", "resize 48 48", "move 1848 734", "move 1864 734", "show" }));
    // The panel is only styled here: it is neither sized, placed nor shown until it is opened.
    EXPECT_EQ(requests_of(program, "mini-panel"), (std::vector<std::string> { "style" }));
    auto const ball = program.runtime().window("mini-ball");
    auto const panel = program.runtime().window("mini-panel");
    ASSERT_TRUE(ball && panel);
    EXPECT_EQ(ball->config.title, "Kavrion悬浮球");
    EXPECT_EQ(panel->config.title, "Kavrion桌面助手");
    EXPECT_EQ(ball->config.url, "mini/index.html?window=ball");
    EXPECT_EQ(panel->config.url, "mini/index.html?window=panel");
    EXPECT_EQ(ball->style, (shell::WindowStyle { true, true, true, true }));
    EXPECT_EQ(panel->style, (shell::WindowStyle { false, true, true, true }));
    EXPECT_FALSE(ball->config.resizable || ball->config.decorations || ball->config.visible);
    EXPECT_FALSE(panel->config.resizable || panel->config.decorations || panel->config.visible);
    EXPECT_TRUE(ball->visible);
    EXPECT_FALSE(panel->visible);
    // 1864 is 1920 minus the 48-pixel ball width minus the 8-pixel margin; the height 734 is kept
    // from the default position.
    EXPECT_EQ(ball->position, (ScreenPoint { 1864, 734 }));

    auto const runtime = assistant(program);
    EXPECT_EQ(**runtime->saved_position.lock(), (records::mini::SavedPosition { 1864, 734 }));
    EXPECT_EQ(runtime->settings_path.filename(), "mini-settings.json");
    // The settings file lies two folders below LOCALAPPDATA, which AssistantProgram points at its
    // temporary home.
    EXPECT_EQ(runtime->settings_path.parent_path().parent_path(), setup.home / "local");
    EXPECT_FALSE(runtime->smoke);
    EXPECT_EQ(mini_state(program).panel_view, "home");
    EXPECT_FALSE(mini_state(program).panel_open);
    EXPECT_TRUE((*runtime->menu.lock())->has_value());
    ASSERT_EQ(program.runtime().menus().size(), 1u);
    // The entry with an empty id and text is the separator between the workspace and quit entries;
    // ids and texts are compared in order.
    std::vector<shell::MenuItem> const expected_menu { { "mini-open", "打开点位速查" },
        { "mini-ball", "显示 / 隐藏悬浮球" }, { "mini-settings", "悬浮助手设置" }, { "mini-workspace", "打开工作台" },
        { "", "" }, { "mini-quit", "退出Kavrion" } };
    auto const menu = program.runtime().menus()[0];
    ASSERT_EQ(menu.size(), expected_menu.size());
    for (std::size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].id, expected_menu[i].id);
        EXPECT_EQ(menu[i].text, expected_menu[i].text);
    }
    // The set-up itself sends nothing; the pages ask when they load.
    EXPECT_TRUE(program.runtime().emitted().empty());
}

// After the main page, the set-up leaves out only the ball and the panel; they are made once, either
// when the program asks or as soon as something needs one of them, just as the set-up would have.
TEST(AssistantSetup, WindowsLeftForAfterTheMainPageAreMadeOnceWhenAskedOrNeeded)
{
    struct Case {
        char const* name;
        std::function<void(shell::App&)> trigger;
        bool panel_shown;
    };
    Case const cases[] = {
        { "asked by the program", [](shell::App& app) { ASSERT_TRUE(mini::open_assistant_windows(app)); }, false },
        { "the panel opened from the tray menu", [](shell::App& app) { app.menu_event("mini-open"); }, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // AfterMainPage keeps the set-up from creating the ball and panel, so neither exists right
        // after the build.
        AssistantProgram setup(std::nullopt, mini::AssistantWindows::AfterMainPage);
        HeadlessApp program(setup.builder);
        ASSERT_TRUE(program.built()) << program.error();
        EXPECT_FALSE(program.runtime().window("mini-ball"));
        EXPECT_FALSE(program.runtime().window("mini-panel"));
        EXPECT_TRUE((*assistant(program)->menu.lock())->has_value()) << "the menu does not wait for the windows";

        program.on_loop([&] { c.trigger(program.app()); });
        // A second open_assistant_windows after the trigger must still succeed and create nothing
        // more, which the single ball request sequence below shows.
        program.on_loop([&] { ASSERT_TRUE(mini::open_assistant_windows(program.app())); });
        EXPECT_EQ(requests_of(program, "mini-ball"),
            (std::vector<std::string> { "style", "resize 48 48", "move 1848 734", "move 1864 734", "show" }));
        auto const panel = requests_of(program, "mini-panel");
        ASSERT_FALSE(panel.empty());
        EXPECT_EQ(panel.front(), "style");
        // The tray's mini-open entry both makes the windows and shows the panel; the direct call
        // only makes them.
        EXPECT_EQ(program.runtime().window("mini-panel")->visible, c.panel_shown);
        EXPECT_EQ(**assistant(program)->saved_position.lock(), (records::mini::SavedPosition { 1864, 734 }));
    }
}

TEST(AssistantSetup, SmokeModeStartsTheSelfCheckWithoutMenuAndLeavesTheBallHidden)
{
    TemporaryFolder reports;
    // The run's web-view folder is made there.
    ScopedEnvironment environment;
    environment.set("TMPDIR", reports.path().string());
    // Passing a report path is what puts the set-up into smoke-test mode.
    AssistantProgram setup(reports / "report.json");
    HeadlessApp program(setup.builder);
    ASSERT_TRUE(program.built()) << program.error();

    auto const runtime = assistant(program);
    EXPECT_TRUE(runtime->smoke);
    // No shortcuts or tray menu are set up and the ball stays hidden, yet no hotkey or autostart
    // error is recorded for them.
    EXPECT_FALSE(runtime->shortcuts_available);
    EXPECT_FALSE((*runtime->menu.lock())->has_value());
    EXPECT_TRUE(program.runtime().menus().empty());
    EXPECT_FALSE(program.runtime().window("mini-ball")->visible);
    EXPECT_FALSE(program.runtime().window("mini-panel")->visible);
    auto const state = mini_state(program);
    EXPECT_EQ(state.hotkey_error, std::nullopt);
    EXPECT_EQ(state.autostart_error, std::nullopt);

    // The self-check runs on a thread of its own.
    auto const ran = setup.hooks_ran->wait_for(4);
    ASSERT_EQ(ran.size(), 4u) << ::testing::PrintToString(ran);
    EXPECT_TRUE(ran[1].ends_with(" smoke")) << ran[1];
    EXPECT_EQ(ran[2], "card state smoke");
    EXPECT_EQ(ran[3], "self-check " + (reports / "report.json").string());

    CallCase const cases[] = {
        { "no menu in smoke-test mode", "mini-ball", "mini_show_menu", "{}", false, "菜单不可用" },
    };
    // Without a menu, mini_show_menu is refused rather than popping anything up.
    expect_answers(program, cases);
}

TEST(AssistantSetup, FailsWhenNoDisplayIsReported)
{
    AssistantProgram setup;
    // An empty display list makes the build itself fail, with the same error text that commands
    // give later when the displays disappear.
    setup.displays->set({});
    HeadlessApp program(setup.builder);
    EXPECT_FALSE(program.built());
    EXPECT_EQ(program.error(), "显示器不可用");
}
