#include "desktop/main_window.h"

#include "common/window_labels.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

namespace kavrion {

void show_main_window(shell::App& app, std::optional<std::string_view> reason)
{
    auto& runtime = app.runtime();
    if (!shell::window_exists(runtime, main_window_label))
        return;
    // Each step is attempted whatever became of the one before.
    (void)shell::request_window(runtime, main_window_label, shell::WindowRequest::Show);
    (void)shell::request_window(runtime, main_window_label, shell::WindowRequest::Unminimize);
    // The media of the visible workspace view resumes here once the workspaces exist.
    (void)shell::request_window(runtime, main_window_label, shell::WindowRequest::Focus);
    if (reason)
        shell::emit_to(runtime, main_window_label, *reason, "null");
}

void on_second_instance(shell::App& app, std::vector<std::string> const&) { show_main_window(app); }

}
