#pragma once

#include "commands/command_entry.h"
#include "common/result.h"
#include "desktop/main_window.h"
#include "platform/shell/window.h"

#include <optional>
#include <span>
#include <string_view>

namespace kavrion {

namespace shell {
    class App;
}

inline constexpr std::string_view unknown_window_action_text = "未知窗口操作";

// The eight "resize-" words; nothing for any other text.
std::optional<shell::ResizeDirection> parse_resize_direction(std::string_view action);

// What the frameless main window's page asks of its window: "ready" (the first showing), "drag",
// "close", "minimize", "maximize" (or restore) and the eight resize words.
Result<void> window_action(shell::App& app, std::string_view action);

// The command window_action, from the main page.
std::span<commands::CommandEntry const> window_commands();

}
