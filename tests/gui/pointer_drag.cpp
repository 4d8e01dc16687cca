#include "gui/pointer_drag.h"

#include "gui/xdotool.h"

namespace kavrion::testing {

namespace {

    // How long one nudge is watched before the next. A window manager that holds the drag moves the
    // window on the nudge's motion; one that does not hold it yet is nudged again. The drag as a
    // whole has the loaded machine's time.
    constexpr int nudge_watch_ms = 250;

    void move_to(int x, int y) { xdotool({ "mousemove", std::to_string(x), std::to_string(y) }); }

}

bool drag_with_primary_button(Drag const& drag)
{
    // One xdotool call: the press lands where the move went, also when the pointer is there already.
    xdotool({ "mousemove", std::to_string(drag.from.x), std::to_string(drag.from.y), "mousedown", "1" });
    if (drag.pressed)
        drag.pressed();
    // Every other move goes one pixel aside, so that each one is a motion and the pointer always comes
    // back to the end.
    bool followed = false;
    auto const end = std::chrono::steady_clock::now() + loaded_machine_wait;
    while (!followed && std::chrono::steady_clock::now() < end) {
        move_to(drag.to.x + 1, drag.to.y);
        move_to(drag.to.x, drag.to.y);
        followed = eventually(drag.followed, nudge_watch_ms);
    }
    xdotool({ "mouseup", "1" });
    return followed;
}

}
