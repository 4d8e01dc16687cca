#pragma once

#include "common/result.h"

#include <filesystem>
#include <optional>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

inline constexpr std::string_view settings_file_name = "mini-settings.json";

// The application's last set-up step, on the main thread before the loop runs: the states of the
// assistant and of the modules built on it, the hidden ball and panel, the ball placed; then in
// smoke-test mode (a report path given) the self-check on a thread of its own, otherwise the
// assistant menu, the summon hotkey and the ball shown as the settings say. The modules built on the
// assistant join through its AssistantHooks state. Its first failure ends the application's start-up.
Result<void> setup_mini_assistant(shell::App& app, std::optional<std::filesystem::path> const& smoke_report);

}
