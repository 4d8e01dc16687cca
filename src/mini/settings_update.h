#pragma once

#include "common/result.h"
#include "records/mini_records.h"

#include <string_view>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini {

inline constexpr std::string_view card_key_hotkey_text = "这个组合键已用于副屏点位卡翻页，请选择其他快捷键";
inline constexpr std::string_view old_hotkey_stuck_text = "旧快捷键未能释放，已保留原设置，请重试";

// The one way settings change, one update at a time, on the blocking pool: validates the patched
// settings, switches the summon hotkey and the autostart entry, commits, saves (undoing the
// switches when the save fails), resizes, shows or hides and re-places the ball, and sends the
// state. A combination held elsewhere or a failed autostart write still succeeds: the old value
// stays and hotkeyError or autostartError says why. An empty patch re-applies everything.
Result<records::mini::MiniState> apply_mini_settings_patch(shell::App& app, records::mini::SettingsPatch const& patch);

// The menus' ball item: flips whether the ball is shown, on the blocking pool; the outcome is
// dropped.
void toggle_ball_visibility_later(shell::App& app);

}
