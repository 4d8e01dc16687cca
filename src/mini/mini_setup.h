#pragma once

#include "common/result.h"

#include <filesystem>
#include <optional>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

inline constexpr std::string_view settings_file_name = "mini-settings.json";

// When the ball and the panel are made. Their web views cost a web process each, which a start that
// shows the main window need not wait for: after the main page, they come once the program asks
// (open_assistant_windows) or, sooner, once something needs one of them.
enum class AssistantWindows { AtOnce, AfterMainPage };

// The application's last set-up step, on the main thread before the loop runs: the states of the
// assistant and of the modules built on it, the hidden ball and panel, the ball placed; then in
// smoke-test mode (a report path given) the self-check on a thread of its own, otherwise the
// assistant menu, the summon hotkey and the ball shown as the settings say. The modules built on the
// assistant join through its AssistantHooks state. Its first failure ends the application's start-up.
// Smoke-test mode always makes the windows at once.
Result<void> setup_mini_assistant(shell::App& app, std::optional<std::filesystem::path> const& smoke_report,
    AssistantWindows windows = AssistantWindows::AtOnce);

// Main thread, after the set-up: makes and places the ball and the panel and shows the ball as the
// settings say, when the set-up left them for later and they were not made since.
Result<void> open_assistant_windows(shell::App& app);

}
