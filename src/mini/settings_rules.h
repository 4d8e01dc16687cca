#pragma once

#include "common/result.h"
#include "platform/hotkeys/global_shortcuts.h"
#include "records/mini_records.h"

#include <cstddef>
#include <string_view>

namespace kavrion::mini {

inline constexpr std::string_view ball_size_invalid_text = "请选择有效的悬浮球尺寸";
inline constexpr std::string_view opacity_invalid_text = "透明度须在 35% 到 100% 之间";
inline constexpr std::string_view hotkey_invalid_text = "快捷键需包含 Alt、Ctrl 或 Shift 等修饰键和一个按键";
inline constexpr std::string_view workbench_search_hotkey_text
    = "Ctrl + Alt + Space 已用于工作台搜索，请选择其他快捷键";

inline constexpr double min_opacity = 0.35;
inline constexpr double max_opacity = 1.0;
inline constexpr std::size_t max_hotkey_bytes = 80;

// Ctrl+Alt+Space exactly: the main window's quick-open search.
bool is_workbench_search_hotkey(hotkeys::Shortcut const& shortcut);

// The rules every stored or requested value passes, in order; the first failure's text. A summon
// hotkey needs a modifier ("F9" alone is refused although it reads as a shortcut).
Result<void> validate_mini_settings(records::mini::MiniSettings const& settings);

}
