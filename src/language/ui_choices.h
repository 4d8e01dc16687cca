#pragma once

#include "common/result.h"

#include <array>
#include <string>
#include <string_view>

namespace kavrion::language {

// The user-interface themes and locales, compared exactly (case and all).
inline constexpr std::array<std::string_view, 2> ui_themes { "light", "dark" };
inline constexpr std::array<std::string_view, 5> ui_locales { "en", "ja", "ko", "zh-CN", "zh-TW" };
inline constexpr std::string_view fallback_ui_locale = "zh-CN";

inline constexpr std::string_view invalid_theme_text = "主题无效";
inline constexpr std::string_view unsupported_locale_text = "不支持的界面语言";

bool is_ui_theme(std::string_view theme);

// The locale itself when it is one of ui_locales.
Result<std::string> validate_ui_locale(std::string_view locale);

}
