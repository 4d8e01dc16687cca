#pragma once

// The assistant's commands: answered on the event loop, the state, quitting, the ball's drag and
// snap, the panel, the menu and the site's links; on the blocking pool, the settings update and
// shortcut recording.

#include "commands/command_entry.h"

#include <span>
#include <string_view>

namespace kavrion::mini {

inline constexpr std::string_view only_ball_drags_text = "仅悬浮球可拖动";
inline constexpr std::string_view settings_update_lost_text = "设置更新失败";
inline constexpr std::string_view only_panel_records_text = "仅设置面板可录制快捷键";
inline constexpr std::string_view recording_lost_text = "快捷键录制状态更新失败";

// The assistant's rows: the panel's `view` may be absent or null, which opens "home"; only the panel
// records a shortcut.
std::span<commands::CommandEntry const> mini_commands();

}
