/*
 * Holds, as constexpr arrays with static storage, the X cursor names for each pointer role and
 * exposes them as one span of RoleCursorNames; nothing is built at run time.
 */
#include "platform/pointer_theme/cursor_names.h"

#include <array>

namespace kavrion::pointer_theme {

namespace {

    using namespace std::string_view_literals;

    // Includes root_cursor_name ("left_ptr"), so the root window's name is among the Arrow names.
    constexpr std::array arrow { "default"sv, "left_ptr"sv, "arrow"sv, "top_left_arrow"sv };
    constexpr std::array help { "help"sv, "question_arrow"sv, "whats_this"sv, "left_ptr_help"sv };
    constexpr std::array app_starting { "progress"sv, "left_ptr_watch"sv, "half-busy"sv };
    constexpr std::array wait { "wait"sv, "watch"sv };
    constexpr std::array crosshair { "crosshair"sv, "cross"sv, "tcross"sv };
    constexpr std::array ibeam { "text"sv, "xterm"sv, "ibeam"sv };
    constexpr std::array pen { "pencil"sv, "draft"sv };
    constexpr std::array no { "not-allowed"sv, "no-drop"sv, "forbidden"sv, "crossed_circle"sv, "circle"sv };
    constexpr std::array size_ns { "ns-resize"sv, "row-resize"sv, "size_ver"sv, "sb_v_double_arrow"sv,
        "v_double_arrow"sv, "n-resize"sv, "s-resize"sv, "top_side"sv, "bottom_side"sv };
    constexpr std::array size_we { "ew-resize"sv, "col-resize"sv, "size_hor"sv, "sb_h_double_arrow"sv,
        "h_double_arrow"sv, "e-resize"sv, "w-resize"sv, "left_side"sv, "right_side"sv };
    constexpr std::array size_nwse { "nwse-resize"sv, "size_fdiag"sv, "bd_double_arrow"sv, "nw-resize"sv, "se-resize"sv,
        "top_left_corner"sv, "bottom_right_corner"sv };
    constexpr std::array size_nesw { "nesw-resize"sv, "size_bdiag"sv, "fd_double_arrow"sv, "ne-resize"sv, "sw-resize"sv,
        "top_right_corner"sv, "bottom_left_corner"sv };
    constexpr std::array size_all { "move"sv, "all-scroll"sv, "fleur"sv, "size_all"sv };
    constexpr std::array up_arrow { "up-arrow"sv, "center_ptr"sv, "sb_up_arrow"sv };
    constexpr std::array hand { "pointer"sv, "hand2"sv, "hand1"sv, "hand"sv, "pointing_hand"sv };

    // The 15 must equal the number of entries, since missing ones would be value-initialized with
    // an empty role and no names. Each names span views one of the arrays above, which live for
    // the whole program.
    constexpr std::array<RoleCursorNames, 15> table { {
        { "Arrow", arrow },
        { "Help", help },
        { "AppStarting", app_starting },
        { "Wait", wait },
        { "Crosshair", crosshair },
        { "IBeam", ibeam },
        { "NWPen", pen },
        { "No", no },
        { "SizeNS", size_ns },
        { "SizeWE", size_we },
        { "SizeNWSE", size_nwse },
        { "SizeNESW", size_nesw },
        { "SizeAll", size_all },
        { "UpArrow", up_arrow },
        { "Hand", hand },
    } };

}

// The span views the static table, so it stays valid for the program's life and copying it copies
// no names.
std::span<RoleCursorNames const> role_cursor_names() { return table; }

}
