/*
 * Starts and ends the training workspace's presentation in response to its events: fullscreen
 * changes of the view, exit messages from its page, main-window events, the workspace being shown
 * or closed, and the F11 toggle. Shared state is read and changed only inside with_training_lock
 * on TrainingWindow. Handlers carry the view generation they were registered for and compare it
 * with the presentation's generation, so handlers left over from an earlier view do not touch a
 * newer presentation.
 */
#include "common/window_labels.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/training_state_access.h"
#include "platform/shell/child_views.h"
#include "records/record_io.h"
#include "site/workspace_ids.h"

namespace kavrion::records {

namespace training {
    // The page's exit request: exactly these two members, each once.
    struct ExitRequest {
        std::string type;
        std::string action;
    };
}

template<>
struct RecordForm<training::ExitRequest> {
    // The name and field list are used by read_record_text to read the page's message text.
    static constexpr std::string_view name = "ExitRequest";
    static constexpr auto fields = std::tuple {
        field("type", &training::ExitRequest::type),
        field("action", &training::ExitRequest::action),
    };
};

}

namespace kavrion::embedded_workspaces {

namespace {

    // nullopt when the view has no address or its address does not parse.
    std::optional<Url> training_view_url(shell::App& app)
    {
        auto const address = app.runtime().child_views().url(training_view_label());
        if (!address)
            return std::nullopt;
        auto url = parse_url(*address);
        if (!url)
            return std::nullopt;
        return std::move(*url);
    }

    std::optional<std::uint64_t> presented_generation(shell::App& app)
    {
        auto const generation = with_training_lock(app, [](TrainingWindow& data) -> std::optional<std::uint64_t> {
            if (!data.presentation)
                return std::nullopt;
            return data.presentation->generation;
        });
        // with_training_lock returns nullopt when the lock cannot be taken; both that case and "no
        // presentation" become nullopt.
        return generation ? *generation : std::nullopt;
    }

    bool is_exit_request(std::string const& text)
    {
        auto const request = records::read_record_text<records::training::ExitRequest>(text);
        // Both members must match the expected constants; text that does not read as an
        // ExitRequest fails.
        return request && request->type == training_message_type && request->action == training_message_exit;
    }

    void on_training_fullscreen_changed(shell::App& app, std::uint64_t generation, bool contains)
    {
        if (!contains) {
            // The page has left fullscreen already: nothing to evaluate in it.
            auto const entered_by_page = with_training_lock(app, [generation](TrainingWindow& data) {
                return data.presentation && data.presentation->generation == generation
                    && data.presentation->page_fullscreen;
            });
            // Only a presentation of this generation that the page's own fullscreen started is
            // ended here, and without running the exit script.
            if (entered_by_page && *entered_by_page)
                exit_training_presentation(app, generation, ExitScript::Skip);
            return;
        }
        auto const url = training_view_url(app);
        if (!url)
            return;
        (void)enter_training_presentation(app, generation, *url);
        if (!can_present_training(app, generation, *url))
            return;
        with_training_lock(app, [generation](TrainingWindow& data) {
            if (data.presentation && data.presentation->generation == generation)
                data.presentation->page_fullscreen = true;
            // The returned value is unused and only gives the lambda a result.
            return true;
        });
    }

    void on_training_web_message(
        shell::App& app, std::uint64_t generation, std::string const& page_url, std::string const& text)
    {
        auto const source = parse_url(page_url);
        // Messages are honoured only from a source page the training view may present.
        if (!source || !can_present_training(app, generation, *source))
            return;
        if (is_exit_request(text))
            exit_training_presentation(app, generation, ExitScript::Run);
    }

}

bool toggle_training_presentation(shell::App& app, std::uint64_t generation)
{
    // A missing presentation gives nullopt, which never equals generation, so the key is then not
    // consumed.
    bool const presenting = presented_generation(app) == generation;
    auto const url = training_view_url(app);
    if (!url || !presenting || !can_present_training(app, generation, *url))
        return false;
    exit_training_presentation(app, generation, ExitScript::Run);
    return true;
}

void on_training_window_event(shell::App& app, shell::WindowEvent const& event)
{
    using Kind = shell::WindowEvent::Kind;
    // Only main-window events matter here.
    if (event.label != main_window_label)
        return;
    if (event.kind == Kind::CloseRequested || event.kind == Kind::Destroyed) {
        // Closing or destroying the main window ends the presentation, with no generation given.
        exit_training_presentation(app, std::nullopt, ExitScript::Run);
        return;
    }
    if (event.kind != Kind::Resized && event.kind != Kind::ScaleChanged)
        return;
    auto const generation = presented_generation(app);
    if (!generation)
        return;
    auto const url = training_view_url(app);
    // On resize or scale change the presentation ends if the view can no longer present; otherwise
    // the view is fitted to the main window again.
    if (!url || !can_present_training(app, *generation, *url))
        exit_training_presentation(app, *generation, ExitScript::Run);
    else
        (void)fit_training_view_to_main(app);
}

void on_training_workspace_shown(shell::App& app, std::string_view id)
{
    if (id != site::full_training)
        return;
    // The main window is restored first, whether or not the workspace is still registered.
    restore_main_window_after_presentation(app);
    auto const registered = workspace_generation(app, site::full_training);
    if (!registered.registered)
        return;
    with_training_lock(app, [&](TrainingWindow& data) {
        // The pending mark is set to the registered generation, so a start that fails now can
        // happen on a later page load.
        data.pending_generation = registered.generation;
        return true;
    });
    if (auto const url = training_view_url(app))
        enter_training_presentation_if_pending(app, site::full_training, *url);
}

// The pending mark outlives a start that cannot happen yet ("about:blank"): the page's load
// report then starts it.
void enter_training_presentation_if_pending(shell::App& app, std::string_view id, Url const& url)
{
    if (id != site::full_training)
        return;
    auto const pending = with_training_lock(app, [](TrainingWindow& data) { return data.pending_generation; });
    // Both levels must hold a value: the lock was taken, and a generation is pending.
    if (pending && *pending)
        (void)enter_training_presentation(app, **pending, url);
}

void leave_training_presentation_on_close(shell::App& app, std::string_view id)
{
    if (id != site::full_training)
        return;
    auto const registered = workspace_generation(app, site::full_training);
    // When the workspace is no longer registered the exit runs with no generation.
    exit_training_presentation(
        app, registered.registered ? std::optional(registered.generation) : std::nullopt, ExitScript::Run);
    // After the exit, the saved view bounds and the pending mark are cleared, so a reopened view
    // starts fresh.
    with_training_lock(app, [](TrainingWindow& data) {
        data.view_bounds.reset();
        data.pending_generation.reset();
        return true;
    });
}

Result<void> register_training_presentation_handlers(shell::App& app, std::uint64_t generation)
{
    auto& views = app.runtime().child_views();
    // The listeners hold a plain pointer to app, so they depend on app outliving the view's
    // handlers.
    auto* application = &app;
    if (!views.watch_fullscreen(training_view_label(), [application, generation](bool contains) {
            on_training_fullscreen_changed(*application, generation, contains);
        }))
        return Error(training_text::fullscreen_handler_failed);
    // max_bytes caps the size of a page message the channel accepts.
    shell::MessageChannel channel { .name = std::string(training_channel_name),
        .max_bytes = max_training_message_bytes,
        .listener = [application, generation](std::string const& page_url, std::string const& text) {
            on_training_web_message(*application, generation, page_url, text);
        } };
    // A failure here leaves the fullscreen watch registered above in place.
    if (!views.open_channel(training_view_label(), std::move(channel)))
        return Error(training_text::message_handler_failed);
    return {};
}

}
