#pragma once

// Putting a lineup on the card, from the main window or the panel.

#include "common/result.h"
#include "mini_card/card_state.h"

#include <cstdint>
#include <string_view>

namespace kavrion::mini_card {

inline constexpr std::string_view invalid_lineup_text = "点位编号无效";
inline constexpr std::string_view opening_state_unavailable_text = "副屏点位卡状态暂时不可用";
inline constexpr std::uint32_t last_step = 39;

// From a task: keeps an offline copy of the lineup, builds the window when there is none, records
// the lineup and the step (at most the last one) as a new request, places and shows the card
// without taking the focus, tells the pages, syncs the page keys and answers the state after that.
Result<CardSnapshot> open_lineup_card(shell::App& app, std::uint32_t lineup_id, std::uint32_t step);

}
