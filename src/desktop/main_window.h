#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion {

namespace shell {
    class App;
    struct WindowEvent;
}

// Why "main" was brought to the front, as its page is told.
inline constexpr std::string_view desktop_home_reason = "desktop-home";
inline constexpr std::string_view quick_open_reason = "desktop-quick-open";
// What work on "main" answers when the window is not there.
inline constexpr std::string_view main_window_unavailable_text = "主窗口不可用";

// Brings "main" to the front: shown, un-minimised, its workspace media resumed when it is then
// visible, focused; with a reason, tells its page why ("desktop-home", "desktop-quick-open"). Not
// tied to the start-up reveal: it shows a hidden launch too. From another thread it is handed to
// the main thread.
void show_main_window(shell::App& app, std::optional<std::string_view> reason = std::nullopt);

// A second launch of the program shows the first one's main window; its arguments are ignored.
void on_second_instance(shell::App& app, std::vector<std::string> const& arguments);

// Marks the application as quitting, so that no close is turned into hiding any more, then asks
// it to exit with code 0.
void quit_application(shell::App& app);

// Every event of every window; acts on the close requests and size changes of "main": a close
// hides the window into the tray when the user keeps it there and a tray exists, and quits
// otherwise; hiding and minimising pause the workspace media, showing it again resumes it.
void on_main_window_event(shell::App& app, shell::WindowEvent& event);

}
