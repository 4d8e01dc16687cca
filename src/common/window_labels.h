#pragma once

#include <string_view>

namespace kavrion {

// Window labels route events and decide caller checks.
inline constexpr std::string_view main_window_label = "main";
inline constexpr std::string_view mini_ball_label = "mini-ball";
inline constexpr std::string_view mini_panel_label = "mini-panel";
inline constexpr std::string_view mini_card_label = "mini-card";

}
