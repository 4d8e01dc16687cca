#pragma once

// The card's window "mini-card": built by the first opening and then only shown and hidden, never
// taking the focus. Window work runs on the main thread; these functions post it there.

#include "common/result.h"
#include "mini_card/card_state.h"

#include <string_view>

namespace kavrion::shell {
struct WindowEvent;
}

namespace kavrion::mini_card {

inline constexpr std::string_view window_not_created_text = "副屏点位卡暂时无法创建";

// The existing card window, or a new one built hidden and styled; a window whose style fails is
// destroyed again. From a task, never the main thread.
Result<void> ensure_card_window(shell::App& app);

// A main-thread job that shows the card without activating it, when the card is still open then.
void show_mini_card_on_main(shell::App& app);

// Marks the card closed and hides its window with a main-thread job that runs only when it is still
// closed then; tells the pages. The page keys are left to the caller's key sync.
void close_mini_card(shell::App& app);

// Main thread: the window's corner after the user's move becomes the saved position.
void save_card_position_after_move(shell::App& app);

// The card's share of the assistant's window events: its close request closes the card instead,
// and the end of a drag saves where it was dropped.
void on_card_window_event(shell::App& app, shell::WindowEvent& event);

}
