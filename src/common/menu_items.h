#pragma once

#include <string_view>

namespace kavrion {

// A menu entry: the identifier its menu event carries, and its text.
struct MenuItemText {
    std::string_view id;
    std::string_view text;
};

// The assistant's entries that the tray menu carries as well; their events reach the assistant.
inline constexpr MenuItemText mini_open_item { "mini-open", "打开点位速查" };
inline constexpr MenuItemText mini_ball_item { "mini-ball", "显示 / 隐藏悬浮球" };
inline constexpr MenuItemText mini_settings_item { "mini-settings", "悬浮助手设置" };

// Texts that entries of both menus show under identifiers of their own.
inline constexpr std::string_view open_workbench_text = "打开工作台";
inline constexpr std::string_view quit_text = "退出Kavrion";

}
