#pragma once

// Where the card goes after every opening and size change: at its saved corner when that lies on a
// display, else at the right edge of the first display that is not the primary one (centred
// vertically), else at the top right of the primary display. The placement is never saved.

#include "common/result.h"
#include "common/screen_geometry.h"
#include "mini_card/card_state.h"
#include "platform/displays/displays.h"
#include "platform/shell/window.h"

#include <optional>
#include <span>
#include <string_view>

namespace kavrion::mini_card {

inline constexpr std::string_view no_display_text = "显示器不可用";
inline constexpr std::string_view not_moved_text = "无法移动副屏点位卡";
inline constexpr std::string_view not_resized_text = "无法调整副屏点位卡大小";

// The card's inner size in logical pixels.
shell::LogicalSize card_logical_size(CardSize size);

// The card's outer rectangle in physical pixels; "显示器不可用" for an empty list.
Result<ScreenRect> card_rect(
    std::span<displays::Display const> displays, std::optional<Position> saved, shell::LogicalSize size);

// Moves, then sizes the window "mini-card" for the state's size. Any thread but the main one.
Result<void> place_mini_card(shell::App& app, CardState& card);

}
