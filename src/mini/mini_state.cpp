/*
 * Copies the mini assistant's shared state out from under its lock, broadcasts that copy to the
 * ball and panel windows, and looks up those windows and the Runtime for the other mini files.
 * Each reader works on a snapshot returned by value, so later changes to the state do not show in
 * it. With no Runtime registered, a start-up state on the home view stands in.
 */
#include "mini/mini_state.h"

#include "common/window_labels.h"
#include "mini/mini_runtime.h"
#include "mini/mini_setup.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"

namespace kavrion::mini {

records::mini::MiniState snapshot_mini_state(Runtime& runtime) { return *runtime.state.lock_even_if_poisoned(); }

records::mini::MiniState snapshot_mini_state(shell::App& app)
{
    if (auto runtime = app.state<Runtime>())
        return snapshot_mini_state(*runtime);
    // Designated initializer: every field other than panel_view keeps its default, so panel_open
    // is whatever MiniState declares by default.
    return { .panel_view = std::string(home_view) };
}

void emit_mini_state(shell::App& app)
{
    // The state is serialised once, so both windows receive the same text.
    std::string const payload = records::mini::serialize_mini_state(snapshot_mini_state(app));
    for (auto label : { mini_ball_label, mini_panel_label })
        shell::emit_to(app.runtime(), label, mini_state_event, payload);
}

namespace {

    // The ball and the panel come after the main page; whatever needs one before then makes both.
    bool opened_on_demand(shell::App& app, std::string_view label)
    {
        if (label != mini_ball_label && label != mini_panel_label)
            return false;
        // Window creation runs on the main thread and this call waits for its result. The check
        // afterwards confirms that the label asked for really exists.
        auto const opened = shell::result_on_main<void>(app.runtime(), [&app] { return open_assistant_windows(app); });
        return opened && shell::window_exists(app.runtime(), label);
    }

}

Result<std::string> mini_window_by_label(shell::App& app, std::string_view label)
{
    if (!shell::window_exists(app.runtime(), label) && !opened_on_demand(app, label))
        return Error(window_unavailable_text);
    return std::string(label);
}

Result<std::shared_ptr<Runtime>> mini_runtime(shell::App& app)
{
    if (auto runtime = app.state<Runtime>())
        return runtime;
    return Error(window_state_unavailable_text);
}

}
