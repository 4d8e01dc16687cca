#pragma once

#include <array>
#include <string_view>

namespace kavrion::embedded_workspaces {

// The full workspaces: the service's tools, each shown in a child view of the main window.
inline constexpr std::string_view full_maps = "full-maps";
inline constexpr std::string_view full_tactics = "full-tactics";
inline constexpr std::string_view full_training = "full-training";
inline constexpr std::string_view full_community = "full-community";
inline constexpr std::string_view full_favorites = "full-favorites";
inline constexpr std::string_view full_tools = "full-tools";

inline constexpr std::array<std::string_view, 6> full_workspace_ids {
    full_maps,
    full_tactics,
    full_training,
    full_community,
    full_favorites,
    full_tools,
};

// Exactly one of the six ids, compared byte for byte.
bool is_full_workspace_id(std::string_view id);

}
