#pragma once

// The assistant's native windows: how the ball and the panel are built, the styles that keep the
// ball and the card from ever taking the focus, and the small show and hide operations.

#include "common/result.h"
#include "platform/shell/window.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

inline constexpr std::string_view ball_behaviour_text = "无法设置悬浮球窗口行为";
inline constexpr std::string_view card_behaviour_text = "无法设置副屏点位卡窗口行为";

// The ball's side in logical pixels for the `ballSize` setting: 40 for exactly "small", 56 for
// exactly "large", 48 otherwise.
std::uint32_t mini_ball_size_px(std::string_view ball_size);

// Both hidden, undecorated, transparent, of a fixed size, only ever showing the assistant's page.
// data_folder: the web-view data folder (smoke-test mode), none for the application's default.
shell::WindowConfig ball_window_config(std::string_view ball_size, std::optional<std::filesystem::path> data_folder);
shell::WindowConfig panel_window_config(std::optional<std::filesystem::path> data_folder);
// The lineup card, in the inner size of its size class; the application's web-view data.
shell::WindowConfig card_window_config(shell::LogicalSize size);

// All three float above the other windows and stay out of the taskbar; the ball and the card never
// take the focus, the panel may.
inline constexpr shell::WindowStyle ball_window_style { .no_activate = true, .tool_window = true, .topmost = true };
inline constexpr shell::WindowStyle panel_window_style { .tool_window = true, .topmost = true };
inline constexpr shell::WindowStyle card_window_style = ball_window_style;

// The style steps, on an existing window. The ball and the card also follow their placement (the
// end of a drag, display changes); when that cannot be arranged, their own texts.
Result<void> apply_ball_window_style(shell::App& app, std::string_view label);
Result<void> apply_panel_window_style(shell::App& app, std::string_view label);
Result<void> apply_card_window_style(shell::App& app, std::string_view label);

// Shown and kept above the other windows without taking the focus; hidden.
Result<void> show_window_without_activation(shell::App& app, std::string_view label);
Result<void> hide_window_natively(shell::App& app, std::string_view label);

// What the window system reports of a window's style, for the smoke-test report.
Result<shell::WindowStyleFlags> read_window_style_flags(shell::App& app, std::string_view label);

}
