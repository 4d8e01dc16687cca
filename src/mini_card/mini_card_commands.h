#pragma once

// The lineup card's commands: answered on the event loop, the state, the size and the drag; as
// tasks, closing, the page-key mode and the two openings. Each looks the card state up in its body,
// after its window rule.

#include "commands/command_entry.h"

#include <span>
#include <string_view>

namespace kavrion::mini_card {

inline constexpr std::string_view summon_key_in_pair_text = "这组按键包含悬浮助手的唤起快捷键，请换一组";
inline constexpr std::string_view keys_not_saved_text = "设置未能保存";

// The card's rows. The main window's opening always starts at the first step; only the panel
// opens the card at a chosen one.
std::span<commands::CommandEntry const> mini_card_commands();

}
