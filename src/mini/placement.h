#pragma once

#include "common/result.h"

#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

inline constexpr std::string_view no_display_text = "显示器不可用";
inline constexpr std::string_view position_unavailable_text = "位置暂时不可用";

// Where the set-up puts a ball without a saved position: towards the bottom right of the primary
// display's work area; with no primary display, where the window system put it.
Result<void> move_ball_to_default_position(shell::App& app);

// Clamps the ball onto the work area of its display (snapping it to the nearer side when the
// settings say so), records the place, saves the settings when asked and moves an open panel along.
Result<void> place_mini_ball(shell::App& app, bool save);

// The ball's side for the `ballSize` setting, in logical pixels whatever its display's scale.
Result<void> resize_mini_ball(shell::App& app, std::string_view ball_size);

// Beside the ball, on the ball's display.
Result<void> place_mini_panel(shell::App& app);

// Whether the ball or the panel, judged by top-level window, holds the keyboard focus.
bool is_mini_window_foreground(shell::App& app);

}
