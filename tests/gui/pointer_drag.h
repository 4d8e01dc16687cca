#pragma once

// A drag with the primary button on the test display, made as a hand makes it. The window manager
// takes a move or a resize only once the client asks it to, which on a busy machine may be well after
// the press; a single move made before that reaches the page instead, and the window stays. So the
// held pointer is moved to its end and nudged there until the window follows it, and released only
// then.

#include "common/screen_geometry.h"

#include <functional>

namespace kavrion::testing {

struct Drag {
    ScreenPoint from;
    ScreenPoint to;
    // The window has come along to the pointer at `to`: the window manager holds the drag.
    std::function<bool()> followed;
    // What happens once the button is down, e.g. asking for the move where no page asks for it.
    std::function<void()> pressed = {};
};

// Whether the window followed the pointer before the time was up; the button is released either way.
bool drag_with_primary_button(Drag const& drag);

}
