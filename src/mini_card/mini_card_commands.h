#pragma once

// The lineup card's commands: answered on the event loop, the state, the size and the drag; as
// tasks, closing, the page-key mode and the two openings. Each looks the card state up in its body,
// after its window rule.

#include "commands/command_call.h"

#include <string_view>

namespace kavrion::mini_card {

inline constexpr std::string_view summon_key_in_pair_text = "这组按键包含悬浮助手的唤起快捷键，请换一组";
inline constexpr std::string_view keys_not_saved_text = "设置未能保存";

// No page arguments.
Result<commands::BoundCommand> read_mini_card_state(commands::CommandCall const& call);
Result<commands::BoundCommand> read_mini_card_start_drag(commands::CommandCall const& call);
Result<commands::BoundCommand> read_mini_card_close(commands::CommandCall const& call);
// One page argument, `size`.
Result<commands::BoundCommand> read_mini_card_set_size(commands::CommandCall const& call);
// One page argument, `keys`.
Result<commands::BoundCommand> read_mini_card_set_keys(commands::CommandCall const& call);
// `lineupId`; the main window's opening always starts at the first step.
Result<commands::BoundCommand> read_desktop_card_open(commands::CommandCall const& call);
// `lineupId` and an optional `step`; only the panel opens the card this way.
Result<commands::BoundCommand> read_mini_card_open(commands::CommandCall const& call);

}
