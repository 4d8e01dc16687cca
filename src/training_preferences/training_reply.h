#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::training_preferences {

namespace training_reason {
    inline constexpr std::string_view changed = "训练场或登录状态已变化，请重新读取";
    inline constexpr std::string_view never_saved = "还没有保存过训练参数，可手动填写";
    inline constexpr std::string_view unusable = "尚无可用的已保存训练参数，可手动填写";
    inline constexpr std::string_view not_run = "暂时无法读取训练参数，可手动填写";
}

inline constexpr std::string_view source_saved = "saved-training";
inline constexpr std::string_view source_unavailable = "unavailable";
inline constexpr std::size_t max_query_reply_bytes = 1024;

// The trainer's saved mouse settings, for the diagnostics and sensitivity pages.
struct TrainingPreferences {
    std::optional<double> dpi; // only within 100 to 3200
    std::optional<double> sensitivity; // only within 0.001 to 10
    std::string source { source_unavailable };
    std::optional<std::string> reason; // only when unavailable
    bool operator==(TrainingPreferences const&) const = default;
};

TrainingPreferences unavailable_preferences(std::string_view reason);

// The query script's answer. The page is not trusted: the ranges are checked again here.
TrainingPreferences parse_training_query_reply(std::string_view text);

// {"dpi","sensitivity","source","reason"} in this order, null for what is absent, 800 as 800.0.
std::string serialize_training_preferences(TrainingPreferences const& preferences);

}
