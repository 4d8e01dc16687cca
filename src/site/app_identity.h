#pragma once

#include <string_view>

namespace kavrion::site {

// Names the per-user folders of the client; changing it moves every stored setting, login,
// offline copy and pointer file of a user to a new, empty place.
inline constexpr std::string_view identifier = "top.kavrion.client";

inline constexpr std::string_view product_name = "Kavrion桌面版";
inline constexpr std::string_view version_text = "0.7.6";
inline constexpr std::string_view description = "Kavrion桌面版预览";
inline constexpr std::string_view package_name = "kavrion-client";

}
