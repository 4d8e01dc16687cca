#pragma once

#include "common/result.h"
#include "records/mini_records.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

inline constexpr std::string_view unknown_view_text = "未知页面";

// Places the panel beside the ball, shows and focuses it on the view ("home" when none), sends the
// state and answers it. Opening an open panel repeats every step.
Result<records::mini::MiniState> open_mini_panel(shell::App& app, std::optional<std::string> const& view);

// Cancels the running public-data fetches and ends a shortcut recording, whether the panel is open
// or not; hides an open panel and sends the state. Answers the state.
Result<records::mini::MiniState> close_mini_panel(shell::App& app);

Result<records::mini::MiniState> toggle_mini_panel(shell::App& app, std::optional<std::string> const& view);

// False too when the assistant is not set up or its state is poisoned.
bool is_mini_panel_open(shell::App& app);

// Blocking work started by a close that ended a recording: registers the summon hotkey again
// unless a new recording began meanwhile.
void restore_hotkey_after_close(shell::App& app);

}
