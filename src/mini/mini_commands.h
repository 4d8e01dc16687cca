#pragma once

// The assistant's commands: answered on the event loop, the state, quitting, the ball's drag and
// snap, the panel, the menu and the site's links; on the blocking pool, the settings update and
// shortcut recording.

#include "commands/command_call.h"

#include <string_view>

namespace kavrion::mini {

inline constexpr std::string_view only_ball_drags_text = "仅悬浮球可拖动";
inline constexpr std::string_view settings_update_lost_text = "设置更新失败";
inline constexpr std::string_view only_panel_records_text = "仅设置面板可录制快捷键";
inline constexpr std::string_view recording_lost_text = "快捷键录制状态更新失败";

// No page arguments.
Result<commands::BoundCommand> read_mini_get_state(commands::CommandCall const& call);
Result<commands::BoundCommand> read_mini_quit(commands::CommandCall const& call);
Result<commands::BoundCommand> read_mini_start_drag(commands::CommandCall const& call);
Result<commands::BoundCommand> read_mini_snap_ball(commands::CommandCall const& call);
Result<commands::BoundCommand> read_mini_close_panel(commands::CommandCall const& call);
Result<commands::BoundCommand> read_mini_show_menu(commands::CommandCall const& call);
// One optional page argument, `view`: absent or null opens "home".
Result<commands::BoundCommand> read_mini_open_panel(commands::CommandCall const& call);
Result<commands::BoundCommand> read_mini_toggle_panel(commands::CommandCall const& call);
// One page argument, `url`.
Result<commands::BoundCommand> read_mini_open_external(commands::CommandCall const& call);
// One page argument, `patch`: the settings to change.
Result<commands::BoundCommand> read_mini_update_settings(commands::CommandCall const& call);
// One page argument, `recording`; only the panel records.
Result<commands::BoundCommand> read_mini_set_shortcut_recording(commands::CommandCall const& call);

}
