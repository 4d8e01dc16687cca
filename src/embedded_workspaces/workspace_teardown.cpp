/*
 * Ends workspaces through three entry points, all run under ClientState's command lock.
 * close_workspace_session removes the registry entry, stops and closes the view with its login
 * cookie cleared, forgets the view record, and tells the main window when the user or a login
 * change ended it. invalidate_all_workspaces marks every registry entry not ready, stops every
 * existing page, then runs a session close for each of the six full workspaces. close_workspace
 * sends full ids to the session close; for other ids it only pauses media, closes the view and
 * forgets the record.
 */
#include "embedded_workspaces/workspace_teardown.h"

#include "common/window_labels.h"
#include "desktop/client_state.h"
#include "embedded_workspaces/cookie_bootstrap.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/media_scripts.h"
#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/training_presentation.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "platform/shell/window_requests.h"
#include "records/json_writer.h"
#include "site/view_labels.h"
#include "site/workspace_ids.h"

namespace kavrion::embedded_workspaces {

namespace {

    constexpr std::string_view stop_script = "window.stop();";

    // Hidden, its page stopped and blanked; every failure ignored.
    void stop_view(shell::ChildViews& views, std::string const& label)
    {
        (void)views.hide(label);
        (void)views.evaluate(label, std::string(stop_script));
        (void)views.navigate(label, shell::blank_page_url);
    }

    // The entry removed, or with every ready flag cleared; a poisoned registry is left alone.
    template<typename Change>
    void change_registry(shell::App& app, Change change)
    {
        // Without an EmbeddedState, as when installed with Registry::Absent, no registry change
        // happens.
        auto const state = app.state<EmbeddedState>();
        if (!state)
            return;
        if (auto data = state->data.lock())
            change(**data);
    }

    // False when the view lock is poisoned.
    bool forget_view_record(shell::App& app, std::string_view id)
    {
        auto views = lock_workspace_views(app);
        if (!views)
            return false;
        (*views)->workspaces.erase(std::string(id));
        if ((*views)->active_workspace == id)
            (*views)->active_workspace.reset();
        return true;
    }

    void announce_invalidated(shell::App& app, std::string_view id, std::string_view reason)
    {
        records::JsonWriter payload;
        payload.begin_object();
        payload.key("id");
        payload.string(id);
        payload.key("reason");
        payload.string(reason);
        payload.end_object();
        // The main window receives an object such as {"id": ..., "reason": "closed"}.
        shell::emit_to(app.runtime(), main_window_label, workspace_invalidated_event, payload.take());
    }

    // The view of a full workspace: stopped, its login cookie cleared, closed.
    Result<void> end_view(shell::App& app, std::string_view id, std::string const& label)
    {
        auto& views = app.runtime().child_views();
        stop_view(views, label);
        // The page is stopped before the cookie is cleared. The clearing's failure is the result
        // unless the close fails too.
        Result<void> result
            = sync_workspace_cookie(app, id, nullptr, native_transport::EndpointIndex::Primary, false, 0);
        // The close is tried even when the cookie clearing failed, and its failure text replaces
        // that result.
        if (!views.close(label))
            result = Error(close_failed_text);
        return result;
    }

}

Result<void> close_workspace_session(shell::App& app, std::string_view id, std::string_view reason)
{
    leave_training_presentation_on_close(app, id);
    // The registry entry goes before the label is checked, so even an id without a label loses its
    // entry.
    change_registry(app, [&](EmbeddedRegistry& data) { data.workspaces.erase(std::string(id)); });
    auto const label = site::workspace_label(id);
    if (!label)
        return label.error();
    Result<void> result;
    // With no view, the result stays success, but the record is still forgotten and the
    // announcement still made.
    if (app.runtime().child_views().exists(*label))
        result = end_view(app, id, *label);
    (void)forget_view_record(app, id);
    // The other reasons, such as replaced or create-failed, end the session without telling the
    // main window.
    if (reason == close_reason::closed || reason == close_reason::session_changed)
        announce_invalidated(app, id, reason);
    return result;
}

Result<void> invalidate_all_workspaces(shell::App& app)
{
    auto const client = app.state<ClientState>();
    // With no ClientState there is no lock to take, and nothing is torn down.
    if (!client)
        return {};
    auto const workspace = client->command_lock.lock();
    change_registry(app, [](EmbeddedRegistry& data) {
        for (auto& [id, entry] : data.workspaces)
            entry.ready = false;
    });
    auto& views = app.runtime().child_views();
    // Every existing view is stopped before any of them is closed in the second pass.
    for (auto const id : invalidation_order) {
        auto const label = site::workspace_label(id);
        if (label && views.exists(*label))
            stop_view(views, *label);
    }
    Result<void> first;
    for (auto const id : invalidation_order) {
        auto torn_down = close_workspace_session(app, id, close_reason::session_changed);
        // The first failure is kept and later ones are dropped. For example, if tactics succeeds
        // and maps then training fail, the result is the maps failure.
        if (!torn_down && first)
            first = std::move(torn_down);
    }
    return first;
}

Result<void> close_workspace(shell::App& app, ClientState& client, std::string const& id)
{
    if (site::is_full_workspace_id(id)) {
        auto const workspace = client.command_lock.lock();
        return close_workspace_session(app, id, close_reason::closed);
    }
    // The label is checked before the lock is taken, so an id without a label fails without
    // waiting.
    auto const label = site::workspace_label(id);
    if (!label)
        return label.error();
    auto const workspace = client.command_lock.lock();
    auto& views = app.runtime().child_views();
    if (views.exists(*label)) {
        (void)views.evaluate(*label, std::string(media_pause_script));
        if (auto closed = views.close(*label); !closed)
            return closed;
    }
    if (!forget_view_record(app, id))
        return Error(client_state_unavailable_text);
    return {};
}

}
