/*
 * Shows one workspace view at a time and hides the rest. The shared state is the WorkspaceViews
 * record behind lock_workspace_views, which holds the active id, each entry's visible flag and
 * whether the main window is hidden, plus the theme stored in ClientState's status.
 * show_workspace_view checks the full workspace's session and that the view exists. It places the
 * view, hides the others, updates the record, sends the theme script and shows the view. Media is
 * then paused or resumed depending on the main window. Each lock is held only briefly and is
 * released before child-view calls.
 */
#include "embedded_workspaces/workspace_views.h"

#include "desktop/client_state.h"
#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/media_scripts.h"
#include "language/theme_sync_script.h"
#include "site/view_labels.h"
#include "embedded_workspaces/training_presentation.h"
#include "embedded_workspaces/workspace_bounds.h"
#include "site/workspace_ids.h"
#include "embedded_workspaces/workspace_media.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"

#include <vector>

namespace kavrion::embedded_workspaces {

namespace {

    // The active workspace is id and its entry is marked visible. A poisoned lock counts as no.
    bool already_shown(shell::App& app, std::string const& id)
    {
        auto views = lock_workspace_views(app);
        if (!views)
            return false;
        auto const& record = **views;
        auto const found = record.workspaces.find(id);
        return record.active_workspace == id && found != record.workspaces.end() && found->second.visible;
    }

    Result<void> store_theme(shell::App& app, std::string const& theme)
    {
        auto const client = app.state<ClientState>();
        // A missing ClientState and a failed status lock give the same error.
        auto status = client ? client->status.lock() : std::nullopt;
        if (!status)
            return Error(client_state_unavailable_text);
        (*status)->theme = theme;
        return {};
    }

    // Step 7 of a show: stores the theme, then makes id the one visible and active workspace. Answers
    // whether the main window is hidden.
    Result<bool> mark_shown(shell::App& app, std::string const& id, std::string const& theme)
    {
        // The theme is stored before the workspace is looked up, so it is kept even when the id
        // turns out not to be loaded.
        if (auto stored = store_theme(app, theme); !stored)
            return stored.error();
        auto views = lock_workspace_views(app);
        if (!views)
            return views.error();
        auto& record = **views;
        if (!record.workspaces.contains(id))
            return Error(workspace_not_loaded_text);
        // Every other entry loses its visible mark, which keeps at most one marked visible.
        for (auto& [entry_id, view] : record.workspaces)
            view.visible = entry_id == id;
        record.active_workspace = id;
        // Read under the same lock that made id active, so the media decision in
        // show_workspace_view matches this record.
        return record.main_window_hidden;
    }

}

Result<std::string> resolve_workspace_label(WorkspaceViews const& views, std::optional<std::string> const& id)
{
    // With no id given and no active workspace there is nothing to resolve.
    if (!id && !views.active_workspace)
        return Error(open_workspace_first_text);
    std::string const& target = id ? *id : *views.active_workspace;
    if (auto const label = site::workspace_label(target); !label)
        return label.error();
    // The label check runs first, so an id without a label gets the label's error even when it is
    // not open.
    if (!views.workspaces.contains(target))
        return Error(workspace_not_loaded_text);
    return target;
}

Result<ClientStatus> read_client_status(ClientState& client)
{
    auto status = client.status.lock();
    if (!status)
        return Error(client_state_unavailable_text);
    // The status is copied while the lock is held, so the caller keeps no reference into
    // ClientState.
    return **status;
}

Result<void> hide_other_workspace_views(shell::App& app, std::optional<std::string_view> keep)
{
    // The ids are gathered, and their flags cleared, inside the inner block. This releases the
    // view lock before any view is paused or hidden.
    std::vector<std::string> ids;
    {
        auto views = lock_workspace_views(app);
        if (!views)
            return views.error();
        for (auto& [id, view] : (*views)->workspaces) {
            if (keep && id == *keep)
                continue;
            view.visible = false;
            ids.push_back(id);
        }
    }
    for (auto const& id : ids) {
        auto const label = site::workspace_label(id);
        if (!label)
            return label.error();
        // A workspace with no view is skipped, but its visible flag stays cleared.
        if (!app.runtime().child_views().exists(*label))
            continue;
        if (auto hidden = pause_and_hide_workspace_view(app, *label); !hidden)
            return hidden;
    }
    return {};
}

Result<void> show_workspace_view(
    shell::App& app, std::string const& id, std::optional<records::Bounds> const& bounds, std::string const& theme)
{
    // Only full workspaces are checked against the current login.
    if (site::is_full_workspace_id(id) && !workspace_session_current(app, id))
        return Error(workspace_login_changed_text);
    auto const label = site::workspace_label(id);
    if (!label)
        return label.error();
    auto& views = app.runtime().child_views();
    if (!views.exists(*label))
        return Error(workspace_not_loaded_text);
    // Read before mark_shown changes the record, so the training hook fires only when the
    // workspace was not already active and visible.
    bool const was_shown = already_shown(app, id);
    if (bounds) {
        if (auto placed = apply_workspace_bounds(app, *label, *bounds); !placed)
            return placed;
    }
    if (auto others = hide_other_workspace_views(app, id); !others)
        return others;
    auto const main_hidden = mark_shown(app, id, theme);
    if (!main_hidden)
        return main_hidden.error();
    if (auto themed = views.evaluate(*label, language::theme_sync_script(theme)); !themed)
        return themed;
    if (auto shown = views.show(*label); !shown)
        return shown;
    // While the main window is hidden, the view is shown with its media paused and the training
    // hook is not called.
    if (*main_hidden) {
        (void)views.evaluate(*label, std::string(media_pause_script));
        return {};
    }
    if (!was_shown)
        on_training_workspace_shown(app, id);
    (void)views.evaluate(*label, std::string(media_resume_script));
    return {};
}

}
