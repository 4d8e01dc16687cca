#pragma once

#include "common/result.h"
#include "records/mini_records.h"

#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

struct Runtime;

inline constexpr std::string_view mini_state_event = "mini:state";
// The panel's two views.
inline constexpr std::string_view home_view = "home";
inline constexpr std::string_view settings_view = "settings";
inline constexpr std::string_view window_unavailable_text = "窗口暂时不可用";
inline constexpr std::string_view window_state_unavailable_text = "窗口状态暂时不可用";

// The state under one lock hold; a poisoned lock is read all the same.
records::mini::MiniState snapshot_mini_state(Runtime& runtime);
// The same, or the state at start-up when the assistant has not been set up.
records::mini::MiniState snapshot_mini_state(shell::App& app);

// Sends one snapshot as "mini:state" to the ball, then to the panel; never to the card. A window
// that is missing is skipped.
void emit_mini_state(shell::App& app);

// The window's label when it is open, else "窗口暂时不可用". Any thread. Asking for the ball or the
// panel before they were made makes them.
Result<std::string> mini_window_by_label(shell::App& app, std::string_view label);

// The assistant's state, or "窗口状态暂时不可用" before the set-up has made it.
Result<std::shared_ptr<Runtime>> mini_runtime(shell::App& app);

}
