#pragma once

#include <string_view>

namespace kavrion::power {

// The Windows plans the client knows by their GUID texts.
inline constexpr std::string_view balanced_plan = "381b4222-f694-41f0-9685-ff5bb260df2e";
inline constexpr std::string_view power_saver_plan = "a1841308-3541-4fab-bc81-f71556f20b4a";
inline constexpr std::string_view high_performance_plan = "8c5e7fda-e8bf-4a96-9a85-a6e23a8c635c";

}
