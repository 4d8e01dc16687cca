// The lineup card on the GTK backend under a window manager: an opening shows it where the placement
// puts it on the monitors GDK reports, without taking the focus; each Alt+→ turns one page; a key
// another X client holds is reported as occupied; and a drag of the card is saved.

#include "desktop/desktop_state.h"
#include "gui/gtk_run.h"
#include "gui/pointer_drag.h"
#include "gui/x11_windows.h"
#include "gui/xdotool.h"
#include "main/command_table.h"
#include "mini_card/card_file.h"
#include "mini_card/card_keys.h"
#include "mini_card/card_opening.h"
#include "mini_card/card_placement.h"
#include "mini_card/card_window.h"
#include "mini_offline/offline_loading.h"
#include "platform/files/linux_files.h"
#include "platform/hotkeys/hotkey_text.h"
#include "platform/hotkeys/x11_global_shortcuts.h"
#include "records/record_io.h"
#include "support/child_process.h"
#include "support/environment.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"
#include "support/windows.h"

#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace kavrion;
using namespace kavrion::testing;
using namespace std::chrono_literals;

namespace {

// Runs the app on GTK with a main window titled other_title and the card's settings, while drive()
// works from its own thread through X11 and xdotool and collects failed checks in a vector that
// the test reads once the loop has ended. set_up_card installs X11 shortcuts whose presses are
// posted to the app's runtime and passed to the card's shortcut handler. PageReports takes the
// card page's invoke requests on the loop thread, and drive() polls those reports.
constexpr char const* card_title = "Kavrion · 副屏点位卡";
constexpr char const* other_title = "another window";

// What the card's fixture page reported.
struct PageReports {
    // Guards ready and steps, since handle() runs on the loop thread while drive() polls from its
    // own thread.
    std::mutex mutex;
    bool ready = false;
    std::vector<std::string> steps;

    // Takes only the two page commands and answers each with null; any other command returns
    // false, so the builder's handler falls through to the app's invoke_handler.
    bool handle(shell::InvokeRequest& request)
    {
        std::lock_guard lock(mutex);
        if (request.command == "card_page_ready")
            ready = true;
        else if (request.command == "card_step_seen")
            steps.push_back(records::write_record_compact(request.arguments["step"]));
        else
            return false;
        request.responder.resolve("null");
        return true;
    }
    bool is_ready()
    {
        std::lock_guard lock(mutex);
        return ready;
    }
    // Returns a copy, so the caller compares it without holding the lock.
    std::vector<std::string> seen()
    {
        std::lock_guard lock(mutex);
        return steps;
    }
};

// A failed shortcut install returns its error, which fails this setup step; otherwise the result
// of loading the settings is the step's result.
Result<void> set_up_card(shell::App& app, std::filesystem::path const& folder)
{
    auto desktop = std::make_shared<DesktopState>();
    auto installed = hotkeys::install_x11_shortcuts(
        [&app](hotkeys::Shortcut const& shortcut, hotkeys::KeyState state) {
            (void)mini_card::on_card_shortcut(app, shortcut, state == hotkeys::KeyState::Pressed);
        },
        [&app](std::function<void()> work) { return app.runtime().post(std::move(work)); });
    if (!installed)
        return installed.error();
    desktop->shortcuts = std::move(*installed);
    desktop->shortcuts_ready = true;
    app.states().manage(desktop);
    auto const files = std::make_shared<files::LinuxFiles>();
    app.states().manage(std::shared_ptr<files::Files>(files));
    // The offline store opens in the test's folder with the same LinuxFiles instance that was just
    // managed.
    app.states().manage(mini_offline::open_offline_store({ folder, { .files = files } }));
    return mini_card::load_mini_card_settings(app, { false, true, hotkeys::parse_hotkey("Alt+Z") });
}

// The steps, on a thread of their own while the main thread runs the event loop.
void drive(
    shell::App& app, PageReports& page, std::filesystem::path const& card_file, std::vector<std::string>& failures)
{
    X11Display display;
    // Returns ok so that a step whose failure leaves nothing to test can end the run early with
    // code 1.
    auto check = [&](bool ok, std::string const& what) {
        if (!ok)
            failures.push_back(what);
        return ok;
    };
    if (!check(eventually([&] { return display.find(other_title).value_or(X11Window {}).viewable; }), "main shown"))
        return app.exit(1);
    xdotool({ "windowactivate", "--sync", std::to_string(display.find(other_title)->id) });
    check(eventually([&] { return display.focused_title() == other_title; }), "the other window focused");

    // Another client holds Alt+←: only Alt+→ can be the card's.
    auto holder = hotkeys::install_x11_shortcuts([](auto const&, auto) {}, [](auto) { return true; });
    check(holder && (*holder)->register_shortcut(*hotkeys::parse_hotkey("Alt+ArrowLeft")), "the other client's grab");

    auto const opened = mini_card::open_lineup_card(app, 7, 0);
    if (!check(opened.ok(), "opened: " + (opened ? std::string() : opened.error().text())))
        return app.exit(1);
    check(opened->keys_error == mini_card::keys_occupied_text, "the occupied text");

    auto const monitors = app.state<displays::Displays>()->list().value();
    // With no saved position (nullopt), the card's rect follows only from the monitors and its
    // logical size, and the window must match it exactly.
    auto const expected
        = mini_card::card_rect(monitors, std::nullopt, mini_card::card_logical_size(opened->size)).value();
    check(eventually([&] {
        auto const card = display.find(card_title);
        return card && card->viewable && card->x == expected.origin.x && card->y == expected.origin.y
            && card->width == expected.size.width && card->height == expected.size.height;
    }),
        "shown at " + std::to_string(expected.origin.x) + "," + std::to_string(expected.origin.y));
    std::this_thread::sleep_for(300ms); // nothing to wait for: the focus must not move
    check(display.focused_title() == other_title, "the focus stays: " + display.focused_title().value_or("nothing"));

    check(eventually([&] { return page.is_ready(); }), "the card page listens");
    xdotool({ "key", "alt+Right" });
    xdotool({ "key", "alt+Right" });
    check(eventually([&] { return page.seen().size() >= 2; }), "two page turns");
    // Once two reports are in, waiting a little longer lets a third report, from one press counted
    // twice, show up in the comparison below.
    std::this_thread::sleep_for(200ms);
    check(page.seen() == std::vector<std::string> { "1", "1" }, "one turn per press");

    // A move drag of the card, dropped elsewhere, is saved.
    auto const card = *display.find(card_title);
    // The pointer takes the card 40, 20 inside it, so the card must keep that offset under the
    // pointer. With the card at 1500, 100, the grab is at 1540, 120 and the card ends at 1500 +
    // 400 − 1540 = 360 and 100 + 500 − 120 = 480.
    ScreenPoint const taken { card.x + 40, card.y + 20 };
    ScreenPoint const drop { 400, 500 };
    check(drag_with_primary_button({ taken, drop,
              [&] {
                  auto const now = *display.find(card_title);
                  return now.x == card.x + drop.x - taken.x && now.y == card.y + drop.y - taken.y;
              },
              // Carried out before the pointer moves on, so that the drag begins where it was pressed.
              [&app] {
                  // The move-drag request is sent through run_on_loop, so it runs on the loop
                  // thread.
                  run_on_loop(app, [&app] { (void)app.runtime().apply("mini-card", shell::WindowRequest::StartMoveDrag); });
              } }),
        "the card follows the pointer");
    // The saved file must gain a position object; its text goes into the failure message for
    // inspection.
    check(eventually([&] { return file_text(card_file).find("\"position\": {") != std::string::npos; }),
        "the drop is saved: " + file_text(card_file));
    // Exit code 0 ends run_on_gtk, and the test reads that code as a pass.
    app.exit(0);
}

}

TEST(CardWindow, OpensBesideTheFocusTurnsPagesWithItsKeysAndKeepsADrop)
{
    TemporaryFolder data;
    ScopedEnvironment environment;
    // Points LOCALAPPDATA into the temporary folder, which places the card file under data/local
    // as card_file below expects.
    environment.set("LOCALAPPDATA", (data / "local").string());
    PageReports page;
    shell::Builder builder;
    builder
        .setup(
            create_window({ .label = "main", .url = "index.html", .title = other_title, .inner_size = { 400, 300 } }))
        .setup([&](shell::App& app) { return set_up_card(app, data / "local"); })
        .on_window_event(mini_card::on_card_window_event)
        .shell_command_policy([](shell::CallOrigin const& origin, std::string_view, std::string_view) {
            // Shell commands are allowed only from the window labelled mini-card.
            return origin.window_label == "mini-card";
        })
        .invoke_handler([&](shell::App& app, shell::InvokeRequest& request) {
            // The page's reports are tried first, and anything they do not claim goes to the app's
            // handler.
            return page.handle(request) || invoke_handler(app, request);
        });

    std::vector<std::string> failures;
    auto const card_file = data / "local" / "top.kavrion.client" / "mini-card.json";
    auto const code = run_on_gtk(
        builder, { .data_folder = data.path(), .before_build = manage_gdk_displays, .drive = [&](shell::App& app) {
                      drive(app, page, card_file, failures);
                  } });
    // The failures are read only after the loop has returned, when drive() has stopped writing to
    // them.
    ASSERT_TRUE(code.ok()) << code.error().text();
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}
