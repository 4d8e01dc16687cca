#include "mini/window_events.h"

#include "common/window_labels.h"
#include "mini/mini_runtime.h"
#include "mini/panel.h"
#include "mini/placement.h"
#include "platform/shell/app.h"

namespace kavrion::mini {

namespace {

    using Kind = shell::WindowEvent::Kind;

    // The window that takes the focus is only known once the focus has moved: the check waits for
    // the next turn of the loop.
    void close_panel_unless_assistant_focused(shell::App& app)
    {
        app.runtime().post([&app] {
            if (!is_mini_window_foreground(app))
                (void)close_mini_panel(app);
        });
    }

    // The placement runs after the event's own handling, as a job of its own.
    void place_ball_again(shell::App& app)
    {
        app.runtime().post([&app] { (void)place_mini_ball(app, true); });
    }

}

void on_mini_window_event(shell::App& app, shell::WindowEvent& event)
{
    auto const runtime = app.state<Runtime>();
    bool const ball = event.label == mini_ball_label;
    if (!ball && event.label != mini_panel_label)
        return;
    switch (event.kind) {
    case Kind::CloseRequested:
        event.prevent_close = true;
        (void)close_mini_panel(app);
        break;
    case Kind::Unfocused:
        if (runtime && !runtime->smoke)
            close_panel_unless_assistant_focused(app);
        break;
    case Kind::MoveDragEnded:
    case Kind::DisplaysChanged:
    case Kind::ScaleChanged:
        if (ball)
            place_ball_again(app);
        break;
    case Kind::Destroyed:
    case Kind::Focused:
    case Kind::Moved:
    case Kind::Resized:
        break;
    }
}

}
