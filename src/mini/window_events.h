#pragma once

namespace kavrion::shell {
class App;
struct WindowEvent;
}

namespace kavrion::mini {

// Every window event of the application, on the main thread. The card's handler sees each first;
// then, for the ball and the panel: a close request hides the panel instead (neither window is ever
// closed by the user), losing the focus to a window that is not the ball's or the panel's closes the
// panel (never in smoke-test mode), and the ball is placed again, and saved, after a drag and when
// the displays or its scale change.
void on_mini_window_event(shell::App& app, shell::WindowEvent& event);

}
