#pragma once

// The training workspace presented over the whole main window: the main window goes fullscreen and
// the training view covers its client area, while a training page of the shown view is on screen.
// None of these holds the training lock while it calls anything else.

#include "common/result.h"
#include "common/url.h"
#include "records/workspace_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::shell {
class App;
struct WindowEvent;
}

namespace kavrion::embedded_workspaces {

enum class ExitScript : bool { Skip, Run };

// "workspace-full-training".
std::string const& training_view_label();

// The URL is a training page of the registered, current training view shown in the visible main
// window, and the view is active and visible.
bool can_present_training(shell::App& app, std::uint64_t generation, Url const& url);
Result<void> fit_training_view_to_main(shell::App& app);
// Offered every placement of a workspace view first. True: the presentation holds the view, which
// was fitted again, and the rectangle must not be applied; false: the caller places it.
Result<bool> set_training_view_bounds(shell::App& app, std::string_view view_label, records::Bounds const& bounds);
// Gives the main window back its fullscreen state once it is visible and not minimised.
void restore_main_window_after_presentation(shell::App& app);
// Success also when nothing was started.
Result<void> enter_training_presentation(shell::App& app, std::uint64_t generation, Url const& url);
// Ends the presentation of that generation, or with none any presentation.
void exit_training_presentation(shell::App& app, std::optional<std::uint64_t> generation, ExitScript script);
// F11 in the training view: only ever ends a presentation. True when it did.
bool toggle_training_presentation(shell::App& app, std::uint64_t generation);

// Before the shell's own handling of the event.
void on_training_window_event(shell::App& app, shell::WindowEvent const& event);
// A workspace went from hidden to shown in a visible main window.
void on_training_workspace_shown(shell::App& app, std::string_view id);
// A workspace page finished loading.
void enter_training_presentation_if_pending(shell::App& app, std::string_view id, Url const& url);
// A workspace is torn down, while its id is still registered.
void leave_training_presentation_on_close(shell::App& app, std::string_view id);

// The training view's element-fullscreen and exit-request handlers, once per view generation.
Result<void> register_training_presentation_handlers(shell::App& app, std::uint64_t generation);

}
