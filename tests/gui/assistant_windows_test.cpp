// The assistant's ball and panel on the GTK backend under a window manager: the ball never takes
// the focus, another window taking it closes the panel, a drag dropped on the left half of the
// screen snaps the ball to the left edge, and a ball that grows or shrinks keeps its edge.

#include "gui/gtk_run.h"
#include "gui/pointer_drag.h"
#include "gui/x11_windows.h"
#include "gui/xdotool.h"
#include "main/command_table.h"
#include "mini/assistant_install.h"
#include "mini/panel.h"
#include "mini/settings_update.h"
#include "platform/files/linux_files.h"
#include "platform/shell/app.h"
#include "support/child_process.h"
#include "support/environment.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <gtest/gtest.h>
#include <thread>

using namespace kavrion;
using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

constexpr char const* ball_title = "Kavrion悬浮球";
constexpr char const* panel_title = "Kavrion桌面助手";
constexpr char const* other_title = "another window";

// The steps, on a thread of their own while the main thread runs the event loop.
void drive(shell::App& app, std::vector<std::string>& failures)
{
    X11Display display;
    auto check = [&](bool ok, std::string const& what) {
        if (!ok)
            failures.push_back(what);
        return ok;
    };
    auto viewable = [&](char const* title) {
        auto const window = display.find(title);
        return window && window->viewable;
    };
    if (!check(eventually([&] { return viewable(ball_title) && viewable(other_title); }), "both windows shown"))
        return app.exit(1);

    xdotool({ "windowactivate", "--sync", std::to_string(display.find(other_title)->id) });
    check(eventually([&] { return display.focused_title() == other_title; }), "the other window focused");
    auto const ball = *display.find(ball_title);
    ScreenPoint const centre { ball.x + static_cast<int>(ball.width) / 2, ball.y + static_cast<int>(ball.height) / 2 };
    xdotool({ "mousemove", "--sync", std::to_string(centre.x), std::to_string(centre.y), "click", "1" });
    std::this_thread::sleep_for(300ms); // nothing to wait for: the focus must not move
    check(display.focused_title() == other_title,
        "a click on the ball leaves the focus: " + display.focused_title().value_or("nothing"));

    app.runtime().post([&app] { (void)mini::open_mini_panel(app, std::nullopt); });
    check(eventually([&] { return viewable(panel_title) && display.focused_title() == panel_title; }),
        "the open panel has the focus");
    xdotool({ "windowactivate", "--sync", std::to_string(display.find(other_title)->id) });
    check(eventually([&] { return !viewable(panel_title); }), "focusing another window closes the panel");
    check(!mini::is_mini_panel_open(app), "the state says closed");

    // A move drag started while the button is held, dropped on the left half.
    ScreenPoint const drop { 300, 600 };
    check(drag_with_primary_button({ centre, drop,
              [&] {
                  auto const now = *display.find(ball_title);
                  return now.x == ball.x + drop.x - centre.x && now.y == ball.y + drop.y - centre.y;
              },
              // Carried out before the pointer moves on, so that the drag begins where it was pressed.
              [&app] {
                  run_on_loop(app, [&app] { (void)app.runtime().apply("mini-ball", shell::WindowRequest::StartMoveDrag); });
              } }),
        "the ball follows the pointer");
    check(eventually([&] { return display.find(ball_title)->x == 8; }),
        "snapped to the left edge: x = " + std::to_string(display.find(ball_title)->x));
    app.exit(0);
}

// Each size in turn, as the settings view sends it: the ball stays 8 pixels from the right edge of
// the 1920-pixel screen at its new size, whether it grew or shrank.
void resize_at_the_edge(shell::App& app, std::vector<std::string>& failures)
{
    X11Display display;
    auto const ball = [&] { return display.find(ball_title).value_or(X11Window {}); };
    if (!eventually([&] { return ball().viewable && ball().x == 1864; })) {
        failures.push_back("the ball never stood at the right edge: x = " + std::to_string(ball().x));
        return app.exit(1);
    }
    struct Row {
        char const* size;
        unsigned side;
        int x;
    };
    constexpr Row rows[] = {
        { "large", 56, 1856 },
        { "small", 40, 1872 },
        { "medium", 48, 1864 },
        { "small", 40, 1872 },
        { "large", 56, 1856 },
    };
    for (auto const& row : rows) {
        auto const updated = mini::apply_mini_settings_patch(app, { .ball_size = row.size });
        if (!updated) {
            failures.push_back(std::string(row.size) + ": " + updated.error().text());
            continue;
        }
        if (!eventually([&] { return ball().width == row.side && ball().x == row.x; }))
            failures.push_back(std::string(row.size) + ": " + std::to_string(ball().width) + " pixels wide at x = "
                + std::to_string(ball().x));
    }
    app.exit(0);
}

// The assistant on the GTK backend with the main window standing in for another program's window.
void run_assistant(std::function<void(shell::App&, std::vector<std::string>&)> const& steps)
{
    TemporaryFolder data;
    ScopedEnvironment environment;
    environment.set("LOCALAPPDATA", (data / "local").string());
    shell::Builder builder;
    builder.manage<files::Files>(std::make_shared<files::LinuxFiles>())
        .setup(
            create_window({ .label = "main", .url = "index.html", .title = other_title, .inner_size = { 400, 300 } }))
        .invoke_handler(invoke_handler);
    mini::install(builder, {}, {});

    std::vector<std::string> failures;
    auto const code = run_on_gtk(
        builder, { .data_folder = data.path(), .before_build = manage_gdk_displays, .drive = [&](shell::App& app) {
                      steps(app, failures);
                  } });
    ASSERT_TRUE(code.ok()) << code.error().text();
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

}

TEST(AssistantWindows, TheBallNeverTakesTheFocusAndSnapsWhereItIsDropped)
{
    run_assistant(drive);
}

TEST(AssistantWindows, TheBallKeepsItsEdgeWhenItsSizeChanges)
{
    run_assistant(resize_at_the_edge);
}
