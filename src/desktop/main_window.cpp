/*
 * Handles the main window's life: showing it, hiding it to the tray on close, quitting, and
 * pausing or resuming workspace media as it is hidden, minimised or restored. Close and resize
 * events arrive through on_main_window_event; the quitting flag set by quit_application lets the
 * final close through.
 */
#include "desktop/main_window.h"

#include "common/window_labels.h"
#include "desktop/desktop_hooks.h"
#include "desktop/desktop_state.h"
#include "platform/shell/app.h"

namespace kavrion {

namespace {

    using shell::WindowQuery;
    using shell::WindowRequest;

    constexpr std::string_view no_payload = "null";

    // A failing query counts as no.
    bool window_is(shell::Runtime& runtime, WindowQuery query)
    {
        auto const answer = runtime.query(main_window_label, query);
        return answer && *answer;
    }

    bool keeps_in_tray(DesktopState& desktop)
    {
        auto status = desktop.status.lock();
        return status && (*status)->stay_in_tray && (*status)->tray_available;
    }

    void on_close_requested(shell::App& app, shell::WindowEvent& event)
    {
        auto const desktop = app.state<DesktopState>();
        // With no DesktopState, or during a quit, the close goes ahead; otherwise it is stopped,
        // and the window hides only when kept in a shown tray and hiding succeeds, else the
        // application quits.
        if (!desktop || desktop->quitting.load())
            return;
        event.prevent_close = true;
        if (keeps_in_tray(*desktop) && app.runtime().apply(main_window_label, WindowRequest::Hide)) {
            pause_all_workspace_media(app);
            return;
        }
        quit_application(app);
    }

    void on_resized(shell::App& app, shell::WindowEvent const& event)
    {
        auto& runtime = app.runtime();
        // A zero-sized or minimised window pauses media, a visible one resumes it, and a hidden,
        // unminimised one leaves it alone.
        if (event.width == 0 || event.height == 0 || window_is(runtime, WindowQuery::IsMinimized))
            pause_all_workspace_media(app);
        else if (window_is(runtime, WindowQuery::IsVisible))
            resume_workspace_media(app);
    }

}

// Each step is attempted whatever became of the one before; only the media waits for the first two.
void show_main_window(shell::App& app, std::optional<std::string_view> reason)
{
    auto& runtime = app.runtime();
    // Off the main thread the call is posted again, with the reason copied into an owned string
    // that outlives the caller's view.
    if (!runtime.on_main_thread()) {
        runtime.post([&app, reason = std::optional<std::string>(reason)] { show_main_window(app, reason); });
        return;
    }
    if (!runtime.has_window(main_window_label))
        return;
    bool const shown = static_cast<bool>(runtime.apply(main_window_label, WindowRequest::Show));
    bool const restored = static_cast<bool>(runtime.apply(main_window_label, WindowRequest::Unminimize));
    if (shown && restored && window_is(runtime, WindowQuery::IsVisible)
        && !window_is(runtime, WindowQuery::IsMinimized))
        resume_workspace_media(app);
    (void)runtime.apply(main_window_label, WindowRequest::Focus);
    if (reason)
        runtime.emit(main_window_label, *reason, no_payload);
}

void on_second_instance(shell::App& app, std::vector<std::string> const&) { show_main_window(app); }

void quit_application(shell::App& app)
{
    // Set before exiting so the close events that follow pass through on_close_requested
    // untouched.
    if (auto const desktop = app.state<DesktopState>())
        desktop->quitting.exchange(true);
    app.exit(0);
}

void on_main_window_event(shell::App& app, shell::WindowEvent& event)
{
    if (event.label != main_window_label)
        return;
    if (event.kind == shell::WindowEvent::Kind::CloseRequested)
        on_close_requested(app, event);
    else if (event.kind == shell::WindowEvent::Kind::Resized)
        on_resized(app, event);
}

}
