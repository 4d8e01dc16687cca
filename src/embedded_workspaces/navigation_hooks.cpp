/*
 * Connects the engine's hooks for a workspace view to the link policy and to the main page's
 * reports. workspace_view_hooks builds lambdas that each copy the context, and almost every
 * handler first asks workspace_view_current, so hooks of a replaced or logged-out view go quiet.
 * Requests pass for current views, moves and downloads are judged through permitted_move, and a
 * finished page load pushes the theme and locale and then hides or silences the view as needed.
 * track_workspace_navigation shares one counter between its start and completion listeners, so
 * that only the newest load's end is reported.
 */
#include "embedded_workspaces/navigation_hooks.h"

#include "common/window_labels.h"
#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/link_policy.h"
#include "embedded_workspaces/media_scripts.h"
#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/workspace_events.h"
#include "embedded_workspaces/workspace_media.h"
#include "embedded_workspaces/workspace_views.h"
#include "language/locale_sync_script.h"
#include "language/theme_sync_script.h"
#include "platform/shell/app.h"
#include "platform/shell/window_requests.h"
#include "site/official_links.h"
#include "site/view_labels.h"
#include "site/workspace_ids.h"

#include <memory>

namespace kavrion::embedded_workspaces {

namespace {

    using shell::blank_page_url;
    // Matched with control held and alt released by on_workspace_accelerator_key.
    constexpr std::string_view quick_open_key = "k";
    constexpr std::string_view presentation_key = "F11";

    // Empty when the id names no view, and then lookups by this label find nothing.
    std::string view_label(WorkspaceHookContext const& context) { return workspace_view_label(context.id); }

    bool allowed(WorkspaceHookContext const& context, Url const& url)
    {
        return is_workspace_url_allowed(*context.app, context.id, url);
    }

    // The page a current view may move to; any other move is reported as blocked. A stale view
    // moves nowhere, silently.
    std::optional<Url> permitted_move(WorkspaceHookContext const& context, std::string const& url)
    {
        // Nothing is reported here: a stale view's moves are refused without a trace.
        if (!workspace_view_current(context))
            return std::nullopt;
        // A URL that does not parse is reported as blocked, the same as one the policy refuses.
        if (auto parsed = parse_url(url); parsed && allowed(context, *parsed))
            return std::move(*parsed);
        // The last argument is false for moves; only on_workspace_new_window passes true.
        report_blocked_navigation(*context.app, context.id, url, false);
        return std::nullopt;
    }

    // What the page-load hook needs of the view record and of ClientState, each copied under its lock.
    struct Presentation {
        bool visible = false;
        std::string theme;
        std::string language;
        bool main_hidden = false;
    };

    // Returns nullopt when the view record, the id's entry, ClientState or its status cannot be
    // read.
    std::optional<Presentation> presentation_of(shell::App& app, std::string_view id)
    {
        Presentation presentation;
        {
            // The inner block releases the view lock before ClientState is read, so the two locks
            // are never held at once.
            auto views = lock_workspace_views(app);
            if (!views)
                return std::nullopt;
            auto const found = (*views)->workspaces.find(std::string(id));
            if (found == (*views)->workspaces.end())
                return std::nullopt;
            presentation.visible = found->second.visible;
            presentation.main_hidden = (*views)->main_window_hidden;
        }
        auto const client = app.state<ClientState>();
        if (!client)
            return std::nullopt;
        auto settings = read_client_status(*client);
        if (!settings)
            return std::nullopt;
        presentation.theme = std::move(settings->theme);
        presentation.language = std::move(settings->language);
        return presentation;
    }

    void on_workspace_navigation_completed(WorkspaceHookContext const& context, std::uint64_t const& latest,
        std::uint64_t navigation, shell::LoadOutcome outcome)
    {
        // latest is 0 until a start is seen. Example: loads 5 and 6 start and then 5 completes;
        // latest is 6, so the completion of 5 is dropped.
        if (!workspace_view_current(context) || (latest != 0 && latest != navigation))
            return;
        shell::App& app = *context.app;
        // A cancelled load reports nothing, not even an error.
        if (outcome == shell::LoadOutcome::Cancelled)
            return;
        if (outcome == shell::LoadOutcome::Failed) {
            // A failed load in the training view also ends its presentation before the error goes
            // to the main page.
            if (context.id == site::full_training)
                exit_training_presentation(app, context.generation, ExitScript::Run);
            emit_workspace_error(app, context.id, load_failed_code, load_failed_text, std::nullopt);
            return;
        }
        // The address is read from the view itself, and a failed lookup becomes an error Result,
        // so nothing is reported.
        auto const address = app.runtime().child_views().url(view_label(context));
        auto const url = address ? parse_url(*address) : Result<Url>(address.error());
        // This report requires only an official https URL and does not run the workspace link
        // check.
        if (url && site::is_official_https_url(*url))
            report_workspace_page(app, context.id, *url, std::nullopt, workspace_event::loaded);
    }

}

std::string workspace_view_label(std::string_view id)
{
    auto label = site::workspace_label(id);
    return label ? std::move(*label) : std::string();
}

bool workspace_view_current(WorkspaceHookContext const& context)
{
    // The view is current only while this exact generation is registered and the session it was
    // opened under is still the current one.
    RegisteredGeneration const expected { true, context.generation };
    return workspace_generation(*context.app, context.id) == expected
        && workspace_session_current(*context.app, context.id);
}

shell::ChildViewHooks workspace_view_hooks(WorkspaceHookContext const& context)
{
    // Each lambda holds its own copy of the context, so hooks from an earlier generation keep
    // their old generation and become stale instead of following the new view.
    return { .request = [context](std::string const& url) { return on_workspace_request(context, url); },
        .navigation = [context](std::string const& url) { return on_workspace_navigation(context, url); },
        .download = [context](std::string const& url) { return on_workspace_download(context, url); },
        .new_window = [context](std::string const& url) { on_workspace_new_window(context, url); },
        .title_changed = [context](std::string const& title) { on_workspace_title_changed(context, title); },
        .page_load
        = [context](std::string const& url, shell::PageLoad load) { on_workspace_page_load(context, url, load); } };
}

// Views are created and blanked on "about:blank"; a stale view may go nowhere else. Pages are
// judged by on_workspace_navigation once the engine knows which frame they belong to.
bool on_workspace_request(WorkspaceHookContext const& context, std::string const& url)
{
    // "about:blank" passes even for a stale view, so views can always be blanked.
    return url == blank_page_url || workspace_view_current(context);
}

bool on_workspace_navigation(WorkspaceHookContext const& context, std::string const& url)
{
    // Blank pages pass without any report.
    if (url == blank_page_url)
        return true;
    auto const page = permitted_move(context, url);
    if (page)
        report_workspace_page(*context.app, context.id, *page, std::nullopt, workspace_event::navigation);
    return page.has_value();
}

bool on_workspace_download(WorkspaceHookContext const& context, std::string const& url)
{
    // Judged the same as a move, but a permitted download is not reported as a page.
    return permitted_move(context, url).has_value();
}

void on_workspace_new_window(WorkspaceHookContext const& context, std::string const& url)
{
    // Nothing is opened here; a current view reports the attempt with the new-window flag set, and
    // a stale view stays silent.
    if (workspace_view_current(context))
        report_blocked_navigation(*context.app, context.id, url, true);
}

void on_workspace_title_changed(WorkspaceHookContext const& context, std::string const& title)
{
    if (!workspace_view_current(context))
        return;
    // The title is paired with the view's present address and sent only while that address is
    // still allowed.
    auto const address = context.app->runtime().child_views().url(view_label(context));
    if (!address)
        return;
    if (auto const url = parse_url(*address); url && allowed(context, *url))
        report_workspace_page(*context.app, context.id, *url, title, workspace_event::navigation);
}

void on_workspace_page_load(WorkspaceHookContext const& context, std::string const& url, shell::PageLoad load)
{
    // Only a finished load of a current view is handled; other load states and stale views are
    // ignored.
    if (load != shell::PageLoad::Finished || !workspace_view_current(context))
        return;
    auto const parsed = parse_url(url);
    if (!parsed || !allowed(context, *parsed))
        return;
    shell::App& app = *context.app;
    auto const presentation = presentation_of(app, context.id);
    if (!presentation)
        return;
    // The theme and locale are pushed into each finished page, and the results of these
    // evaluations are ignored.
    auto& views = app.runtime().child_views();
    // Then a view that is not visible is paused and hidden as a whole, while a visible view behind
    // a hidden main window only has its media paused.
    std::string const label = view_label(context);
    (void)views.evaluate(label, language::theme_sync_script(presentation->theme));
    (void)views.evaluate(label, language::build_locale_sync_script(presentation->language));
    // A page that finished loading behind the workbench stays hidden and silent.
    if (!presentation->visible)
        (void)pause_and_hide_workspace_view(app, label);
    else if (presentation->main_hidden)
        (void)views.evaluate(label, std::string(media_pause_script));
}

void on_workspace_source_changed(WorkspaceHookContext const& context, std::string const& url)
{
    if (!workspace_view_current(context))
        return;
    auto const parsed = parse_url(url);
    if (!parsed)
        return;
    // An allowed source is reported as a navigation and nothing more happens.
    if (allowed(context, *parsed)) {
        report_workspace_page(*context.app, context.id, *parsed, std::nullopt, workspace_event::navigation);
        return;
    }
    // The page has changed already: nothing is undone here.
    if (context.id == site::full_training)
        exit_training_presentation(*context.app, context.generation, ExitScript::Run);
    // Leaving for "about:blank" still ends a training presentation above, but it is not reported
    // as blocked.
    if (url != blank_page_url)
        report_blocked_navigation(*context.app, context.id, url, false);
}

// Ctrl+K is Control without Alt, whatever Shift does. F11 belongs to the training presentation,
// and only while it can end one.
bool on_workspace_accelerator_key(WorkspaceHookContext const& context, shell::KeyPress const& key)
{
    if (!workspace_view_current(context))
        return false;
    // F11 in the training view is consumed only on key press and only when toggling actually ends
    // a presentation. In other workspaces it falls through to the check below and returns false.
    if (key.key == presentation_key && context.id == site::full_training)
        return key.pressed && toggle_training_presentation(*context.app, context.generation);
    if (key.key != quick_open_key || !key.pressed || !key.control || key.alt)
        return false;
    (void)shell::request_window(context.app->runtime(), main_window_label, shell::WindowRequest::FocusPage);
    // The main window is asked for focus first, and then the quick-open event for this workspace
    // is sent.
    emit_quick_open(*context.app, context.id);
    return true;
}

void track_workspace_navigation(WorkspaceHookContext const& context)
{
    // Shared so that the start and completion listeners read and write the same counter; 0 means
    // no load has started yet.
    auto latest = std::make_shared<std::uint64_t>(0);
    (void)context.app->runtime().child_views().watch_navigations(view_label(context),
        { .started = [latest](std::uint64_t navigation) { *latest = navigation; },
            .completed =
                [context, latest](std::uint64_t navigation, shell::LoadOutcome outcome) {
                    on_workspace_navigation_completed(context, *latest, navigation, outcome);
                } });
}

}
