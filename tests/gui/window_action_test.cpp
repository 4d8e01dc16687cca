// The frameless main window driven by its page through the real command table, under a window
// manager: the first showing on "ready", maximising, minimising, drags and closing.

#include "desktop/app_pages.h"
#include "gui/gtk_run.h"
#include "gui/pointer_drag.h"
#include "gui/x11_windows.h"
#include "main/command_table.h"
#include "main/setup.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <gtest/gtest.h>

using namespace kavrion;
using namespace kavrion::testing;

namespace {

constexpr char const* title = "Kavrion桌面版";

std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// The steps, on a thread of their own while the main thread runs the event loop.
void drive(shell::App& app, std::vector<std::string>& failures)
{
    X11Display display;
    auto check = [&](bool ok, std::string const& what) {
        if (!ok)
            failures.push_back(what);
        return ok;
    };
    auto window = [&] { return display.find(title); };
    auto send = [&](char const* action) {
        shell::emit_to(app.runtime(), "main", "fixture-action", std::string(R"({"action":")") + action + "\"}");
    };

    if (!check(eventually([&] { return window() && window()->viewable; }), "shown on ready"))
        return app.exit(1);
    auto const start = *window();

    send("maximize");
    check(eventually([&] { return window()->width == 1920; }), "maximised");
    send("maximize");
    check(eventually([&] { return window()->width == start.width; }), "restored");

    // The page's drag area and grip ask for the move and the resize as the button goes down.
    ScreenPoint const handle { start.x + 300, start.y + 20 };
    check(drag_with_primary_button({ handle, { handle.x + 100, handle.y + 60 },
              [&] { return window()->x == start.x + 100 && window()->y == start.y + 60; } }),
        "moved by the drag: " + xy(window()->x, window()->y));

    auto const moved = *window();
    ScreenPoint const grip { moved.x + static_cast<int>(moved.width) - 10, moved.y + static_cast<int>(moved.height) - 10 };
    check(drag_with_primary_button({ grip, { grip.x + 50, grip.y - 40 },
              [&] { return window()->width == moved.width + 50 && window()->height == moved.height - 40; } }),
        "resized by the grip: " + xy(static_cast<int>(window()->width), static_cast<int>(window()->height)));

    send("minimize");
    check(eventually([&] { return !window()->viewable; }), "minimised");
    send("close");
}

}

TEST(WindowAction, MovesResizesMinimisesMaximisesAndClosesTheFramelessMainWindow)
{
    TemporaryFolder data;
    auto config = main_window_config(false);
    config.url = "frame.html";
    config.allow_navigation = nullptr;
    shell::Builder builder;
    builder.setup(create_window(std::move(config)))
        .invoke_handler(invoke_handler)
        .shell_command_policy([](shell::CallOrigin const&, std::string_view, std::string_view) { return true; });

    std::vector<std::string> failures;
    auto const code
        = run_on_gtk(builder, { .data_folder = data.path(), .drive = [&](shell::App& app) { drive(app, failures); } });
    ASSERT_TRUE(code.ok()) << code.error().text();
    EXPECT_EQ(*code, 0) << "closing the last window ends the application";
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}
