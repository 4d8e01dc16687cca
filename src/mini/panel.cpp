/*
 * Opens, closes and toggles the panel window, keeping panel_open and panel_view in step with it.
 * Opening places the panel, writes the state under the lock, then shows and focuses the window.
 * Closing first cancels public requests and ends any hotkey recording, then hides the panel only
 * if it was open. Each change that reaches the window is broadcast with emit_mini_state and
 * answered with a fresh snapshot.
 */
#include "mini/panel.h"

#include "common/window_labels.h"
#include "mini/assistant_hooks.h"
#include "mini/mini_runtime.h"
#include "mini/mini_state.h"
#include "mini/placement.h"
#include "mini/summon_hotkey.h"
#include "platform/shell/app.h"
#include "platform/shell/app_hooks.h"
#include "platform/shell/window_operations.h"

namespace kavrion::mini {

namespace {

    // An absent view means home, and any other string is refused, so open_mini_panel stores only
    // home_view or settings_view.
    Result<std::string_view> panel_view(std::optional<std::string> const& view)
    {
        if (!view || *view == home_view)
            return home_view;
        if (*view == settings_view)
            return settings_view;
        return Error(unknown_view_text);
    }

    Result<void> show_and_focus_panel(shell::App& app)
    {
        if (auto panel = mini_window_by_label(app, mini_panel_label); !panel)
            return panel.error();
        // Show runs before Focus; a failed show returns its error without trying to focus.
        if (auto shown = shell::carry_out_window(app.runtime(), mini_panel_label, shell::WindowRequest::Show); !shown)
            return shown;
        return shell::carry_out_window(app.runtime(), mini_panel_label, shell::WindowRequest::Focus);
    }

    Result<void> hide_panel(shell::App& app)
    {
        if (auto panel = mini_window_by_label(app, mini_panel_label); !panel)
            return panel.error();
        return shell::carry_out_window(app.runtime(), mini_panel_label, shell::WindowRequest::Hide);
    }

}

Result<records::mini::MiniState> open_mini_panel(shell::App& app, std::optional<std::string> const& view)
{
    auto const runtime = mini_runtime(app);
    if (!runtime)
        return runtime.error();
    auto const chosen = panel_view(view);
    if (!chosen)
        return chosen.error();
    // Placement happens before the state is touched, so a failed placement leaves panel_open and
    // panel_view unchanged.
    if (auto placed = place_mini_panel(app); !placed)
        return placed.error();
    {
        // The lock is held only inside this block because emit_mini_state below locks the state
        // again through snapshot_mini_state.
        auto state = (*runtime)->state.lock();
        if (!state)
            return Error(window_state_unavailable_text);
        (*state)->panel_open = true;
        (*state)->panel_view = std::string(*chosen);
    }
    if (auto shown = show_and_focus_panel(app); !shown)
        return shown.error();
    emit_mini_state(app);
    return snapshot_mini_state(**runtime);
}

Result<records::mini::MiniState> close_mini_panel(shell::App& app)
{
    auto const runtime = mini_runtime(app);
    if (!runtime)
        return runtime.error();
    Runtime& mini = **runtime;
    shell::call_hook(app, &AssistantHooks::cancel_public_requests);
    // exchange clears the flag and reports whether a recording was running, so only the close that
    // ends it schedules the restore. The restore runs as blocking work, outside this call.
    if (mini.recording.exchange(false))
        app.tasks().spawn_blocking([&app] { restore_hotkey_after_close(app); });
    bool was_open = false;
    {
        auto state = mini.state.lock();
        if (!state)
            return Error(window_state_unavailable_text);
        // The flag is read and cleared in one lock hold, so a second close finds false and neither
        // hides the panel nor emits.
        was_open = std::exchange((*state)->panel_open, false);
    }
    if (was_open) {
        if (auto hidden = hide_panel(app); !hidden)
            return hidden.error();
        emit_mini_state(app);
    }
    return snapshot_mini_state(mini);
}

Result<records::mini::MiniState> toggle_mini_panel(shell::App& app, std::optional<std::string> const& view)
{
    // The decision rests on a snapshot. With no Runtime the snapshot is the start-up state, whose
    // panel_open is the default. A toggle then goes to open_mini_panel, which answers with the
    // missing-state error.
    if (snapshot_mini_state(app).panel_open)
        return close_mini_panel(app);
    return open_mini_panel(app, view);
}

bool is_mini_panel_open(shell::App& app)
{
    auto const runtime = app.state<Runtime>();
    if (!runtime)
        return false;
    auto state = runtime->state.lock();
    return state && (*state)->panel_open;
}

void restore_hotkey_after_close(shell::App& app)
{
    auto const runtime = app.state<Runtime>();
    if (!runtime)
        return;
    // update_lock is the same lock apply_mini_settings_patch holds, so the recording flag is read
    // here and the hotkey restored without interleaving with a settings update.
    auto updating = runtime->update_lock.lock();
    if (!updating || runtime->recording.load())
        return;
    (void)restore_summon_hotkey(app);
}

}
