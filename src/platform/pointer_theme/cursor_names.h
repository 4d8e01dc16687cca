#pragma once

#include <span>
#include <string_view>

namespace kavrion::pointer_theme {

// A pointer role and the names X programs ask a theme for it by: the file bears the first name
// (the freedesktop one), the others are links to it.
struct RoleCursorNames {
    std::string_view role;
    std::span<std::string_view const> names;
};

// The roles that have an X counterpart, in the order a scheme lists them.
std::span<RoleCursorNames const> role_cursor_names();

// The name the desktop's plain arrow is looked up by, for the root window's pointer.
inline constexpr std::string_view root_cursor_name = "left_ptr";

}
