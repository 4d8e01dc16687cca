/*
 * Shows the training view over the whole main window while a training page is on screen. Entering
 * checks the URL and view state, records the presentation under the training lock, then makes the
 * main window fullscreen and fits the view to its client area. Exiting clears that record, can ask
 * the page to leave element fullscreen, puts the view back at its saved rectangle and gives the
 * main window its earlier fullscreen state back. Each lock use here is a short lambda that touches
 * only TrainingWindow fields, and window and view calls run outside it. A fullscreen restore that
 * cannot happen yet, or fails, stays in restore_fullscreen for the next restore call.
 */
#include "embedded_workspaces/training_presentation.h"

#include "common/window_labels.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/link_policy.h"
#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/training_state_access.h"
#include "platform/shell/child_views.h"
#include "platform/shell/window_requests.h"
#include "site/view_labels.h"
#include "site/workspace_ids.h"
#include "site/workspace_routes.h"

namespace kavrion::embedded_workspaces {

namespace {

    using shell::WindowQuery;

    // A failed query counts as the answer that stops whatever asked.
    bool main_window_is(shell::App& app, WindowQuery query, bool when_failed)
    {
        auto const answer = shell::ask_window(app.runtime(), main_window_label, query);
        return answer ? *answer : when_failed;
    }

    bool main_window_on_screen(shell::App& app)
    {
        // Any failed query yields false: a failed visibility query counts as hidden, and a failed
        // minimised query counts as minimised.
        return shell::window_exists(app.runtime(), main_window_label)
            && main_window_is(app, WindowQuery::IsVisible, false)
            && !main_window_is(app, WindowQuery::IsMinimized, true);
    }

    bool training_shown_in_main_window(shell::App& app)
    {
        // A view record that cannot be locked counts as not shown.
        auto views = lock_workspace_views(app);
        if (!views)
            return false;
        auto const& record = **views;
        auto const found = record.workspaces.find(std::string(site::full_training));
        // All four must hold: the record says the main window is not hidden, training is the
        // active workspace, it has an entry, and that entry is visible.
        return !record.main_window_hidden && record.active_workspace == site::full_training
            && found != record.workspaces.end() && found->second.visible;
    }

    shell::LogicalRect rect_of(records::Bounds const& bounds)
    {
        return { bounds.x, bounds.y, bounds.width, bounds.height };
    }

    Result<void> set_main_fullscreen(shell::App& app, bool fullscreen)
    {
        return shell::request_window(app.runtime(), main_window_label,
            fullscreen ? shell::WindowRequest::EnterFullscreen : shell::WindowRequest::LeaveFullscreen);
    }

    // The keyboard the presentation took returns to the main window's own page, unless the user has
    // gone to another window meanwhile: that window keeps it.
    void give_keyboard_back_to_main_page(shell::App& app)
    {
        // A failed focus query counts as unfocused, so no focus request is sent.
        if (main_window_on_screen(app) && main_window_is(app, WindowQuery::HasFocus, false))
            (void)shell::request_window(app.runtime(), main_window_label, shell::WindowRequest::FocusPage);
    }

    // Step 4 of a start: the state is written only when nothing runs or is owed and the layout
    // placed this generation's view.
    bool start_presentation(TrainingWindow& data, std::uint64_t generation, bool main_was_fullscreen)
    {
        // Refused while a presentation runs, while a fullscreen restore is still owed, or when the
        // remembered rectangle belongs to another generation; for example, view_bounds {3, rect}
        // with generation 4 returns false.
        if (data.presentation || data.restore_fullscreen || !data.view_bounds || data.view_bounds->first != generation)
            return false;
        // The remembered layout rectangle becomes saved_bounds, so exit can put the view back
        // where the layout last placed it.
        data.presentation = TrainingPresentation { .generation = generation,
            .saved_bounds = data.view_bounds->second,
            .main_was_fullscreen = main_was_fullscreen,
            .page_fullscreen = false };
        data.pending_generation.reset();
        return true;
    }

}

std::string const& training_view_label()
{
    // Computed on the first call and kept in the function-local static afterwards.
    static std::string const label = site::workspace_label(site::full_training).value();
    return label;
}

bool can_present_training(shell::App& app, std::uint64_t generation, Url const& url)
{
    // The checks run in this order and all must pass: an official host, a path in the training
    // workspace, that exact registered generation, a current session, training shown in the main
    // window record, and the main window on screen.
    return official_host_index(url) && site::workspace_for_path(url.path()) == site::full_training
        && workspace_generation(app, site::full_training) == RegisteredGeneration { true, generation }
    && workspace_session_current(app, site::full_training) && training_shown_in_main_window(app)
        && main_window_on_screen(app);
}

Result<void> fit_training_view_to_main(shell::App& app)
{
    if (!shell::window_exists(app.runtime(), main_window_label))
        return Error(training_text::window_unavailable);
    auto const metrics = shell::ask_inner_metrics(app.runtime(), main_window_label);
    if (!metrics)
        return metrics.error();
    // Physical pixels over scale give logical pixels; for example, 2560x1440 at scale 2 gives
    // 1280x720.
    double const width = metrics->width / metrics->scale;
    double const height = metrics->height / metrics->scale;
    // The checks are written as negations so a NaN size also stops here; a zero or invalid size
    // returns success without placing the view.
    if (!(width > 0) || !(height > 0))
        return {};
    auto& views = app.runtime().child_views();
    if (!views.exists(training_view_label()))
        return Error(training_text::view_unavailable);
    return views.set_bounds(training_view_label(), { 0, 0, width, height });
}

Result<bool> set_training_view_bounds(shell::App& app, std::string_view view_label, records::Bounds const& bounds)
{
    if (view_label != training_view_label())
        return false;
    auto const registered = workspace_generation(app, site::full_training);
    if (!registered.registered)
        return false;
    // Outside a presentation of this generation, the rectangle is remembered with its generation
    // for start_presentation; during one, it is not stored and the view is refitted instead.
    auto const presenting = with_training_lock(app, [&](TrainingWindow& data) {
        if (data.presentation && data.presentation->generation == registered.generation)
            return true;
        data.view_bounds = { registered.generation, bounds };
        return false;
    });
    // A missing or poisoned training lock is an error, not "caller places".
    if (!presenting)
        return Error(training_text::state_unavailable);
    if (!*presenting)
        return false;
    if (auto fitted = fit_training_view_to_main(app); !fitted)
        return fitted.error();
    return true;
}

void restore_main_window_after_presentation(shell::App& app)
{
    if (!main_window_on_screen(app))
        return;
    // The exchange takes the owed value and clears it in one locked step, so two callers cannot
    // both apply it.
    auto const owed
        = with_training_lock(app, [](TrainingWindow& data) { return std::exchange(data.restore_fullscreen, {}); });
    // A failed lock or nothing owed ends here; while the window was hidden or minimised the
    // earlier return left any owed value in place.
    if (!owed || !*owed)
        return;
    bool const fullscreen = **owed;
    if (set_main_fullscreen(app, fullscreen))
        return;
    // Kept for a later call, unless something newer took its place meanwhile.
    with_training_lock(app, [fullscreen](TrainingWindow& data) {
        // The value is stored again only if no presentation has started and no newer restore is
        // owed.
        if (!data.presentation && !data.restore_fullscreen)
            data.restore_fullscreen = fullscreen;
        return true;
    });
}

Result<void> enter_training_presentation(shell::App& app, std::uint64_t generation, Url const& url)
{
    if (!can_present_training(app, generation, url))
        return {};
    // Any owed restore is applied first: start_presentation refuses while one is owed, and the
    // fullscreen read below must see the restored state.
    restore_main_window_after_presentation(app);
    if (!shell::window_exists(app.runtime(), main_window_label))
        return Error(training_text::window_unavailable);
    auto const was_fullscreen = shell::ask_window(app.runtime(), main_window_label, WindowQuery::IsFullscreen);
    if (!was_fullscreen)
        return was_fullscreen.error();
    auto const started = with_training_lock(
        app, [&](TrainingWindow& data) { return start_presentation(data, generation, *was_fullscreen); });
    if (!started)
        return Error(training_text::state_unavailable);
    // Not started because a presentation already runs, a restore is owed, or no rectangle is
    // remembered for this generation; this still counts as success.
    if (!*started)
        return {};
    // The checks ran before the state was written: one more, now that it is.
    if (!can_present_training(app, generation, url)) {
        // The window and view are still unchanged at this point, so no exit script is sent to the
        // page.
        exit_training_presentation(app, generation, ExitScript::Skip);
        return {};
    }
    // Fullscreen comes first and the fit only after it succeeds; if either fails, the presentation
    // is ended with the exit script and that error is returned.
    auto covered = set_main_fullscreen(app, true);
    if (covered)
        covered = fit_training_view_to_main(app);
    if (!covered) {
        exit_training_presentation(app, generation, ExitScript::Run);
        return covered;
    }
    // The page's exit keys work at once, without a click into the trainer first.
    (void)app.runtime().child_views().focus(training_view_label());
    return {};
}

void exit_training_presentation(shell::App& app, std::optional<std::uint64_t> generation, ExitScript script)
{
    auto const ended
        = with_training_lock(app, [generation](TrainingWindow& data) -> std::optional<TrainingPresentation> {
              // A matching or absent generation also drops a pending start, even when no
              // presentation is running.
              if (!generation || data.pending_generation == generation)
                  data.pending_generation.reset();
              if (!data.presentation || (generation && data.presentation->generation != *generation))
                  return std::nullopt;
              auto presentation = *std::exchange(data.presentation, std::nullopt);
              // The main window's earlier state becomes owed: a window that was not fullscreen
              // gets restore_fullscreen = false, so the next restore leaves fullscreen.
              data.restore_fullscreen = presentation.main_was_fullscreen;
              return presentation;
          });
    if (!ended || !*ended)
        return;
    auto const& presentation = **ended;
    auto& views = app.runtime().child_views();
    bool const view_open = views.exists(training_view_label());
    if (view_open && script == ExitScript::Run)
        (void)views.evaluate(training_view_label(), std::string(exit_fullscreen_script));
    // The saved rectangle is applied only while the same generation is still registered, so a
    // newer view keeps its own placement.
    if (view_open
        && workspace_generation(app, site::full_training) == RegisteredGeneration { true, presentation.generation })
        (void)views.set_bounds(training_view_label(), rect_of(presentation.saved_bounds));
    // The fullscreen state is restored before focus goes back to the main page.
    restore_main_window_after_presentation(app);
    give_keyboard_back_to_main_page(app);
}

}
