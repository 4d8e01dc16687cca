#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace kavrion::cursor_skins {

// The pointer values a scheme may set, in the order a scheme lists them; compared byte for byte.
inline constexpr std::array<std::string_view, 17> pointer_role_names { "Arrow", "Help", "AppStarting", "Wait",
    "Crosshair", "IBeam", "NWPen", "No", "SizeNS", "SizeWE", "SizeNWSE", "SizeNESW", "SizeAll", "UpArrow", "Hand",
    "Pin", "Person" };

inline bool cursor_is_role_name(std::string_view name)
{
    return std::ranges::find(pointer_role_names, name) != pointer_role_names.end();
}

}
