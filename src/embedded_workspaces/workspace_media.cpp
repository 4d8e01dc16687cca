/*
 * Pauses and resumes the media of workspace views as the main window leaves sight and comes back.
 * Both directions first end or restore the training presentation. They then set the hidden mark
 * and collect the visible ids under the view lock, and run scripts in each view only after that
 * lock is released, skipping ids whose view is gone. On resume, a view whose login is no longer
 * current is paused and hidden instead of resumed.
 */
#include "embedded_workspaces/workspace_media.h"

#include "embedded_workspaces/embedded_state.h"
#include "embedded_workspaces/media_scripts.h"
#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/training_presentation.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "site/view_labels.h"
#include "site/workspace_ids.h"

#include <optional>
#include <string>
#include <vector>

namespace kavrion::embedded_workspaces {

namespace {

    // Sets the main-window-hidden mark and lists the visible views' ids, under the view lock only;
    // none when the lock is poisoned.
    std::optional<std::vector<std::string>> mark_and_list_visible(shell::App& app, bool main_window_hidden)
    {
        auto views = lock_workspace_views(app);
        if (!views)
            return std::nullopt;
        (*views)->main_window_hidden = main_window_hidden;
        std::vector<std::string> ids;
        for (auto const& [id, view] : (*views)->workspaces) {
            if (view.visible)
                ids.push_back(id);
        }
        return ids;
    }

    // The label of an id whose view is open; none for an id labels refuse or a view that is gone.
    std::optional<std::string> open_view_label(shell::App& app, std::string const& id)
    {
        auto label = site::workspace_label(id);
        if (!label || !app.runtime().child_views().exists(*label))
            return std::nullopt;
        return std::move(*label);
    }

}

Result<void> pause_and_hide_workspace_view(shell::App& app, std::string_view label)
{
    // The training view leaves its presentation before it is hidden; a generation is passed only
    // while the training workspace is registered.
    if (label == training_view_label()) {
        auto const registered = workspace_generation(app, site::full_training);
        exit_training_presentation(
            app, registered.registered ? std::optional(registered.generation) : std::nullopt, ExitScript::Run);
    }
    auto& views = app.runtime().child_views();
    (void)views.evaluate(label, std::string(media_pause_script));
    return views.hide(label);
}

void pause_all_workspace_media(shell::App& app)
{
    // No generation is passed here, unlike in pause_and_hide_workspace_view.
    exit_training_presentation(app, std::nullopt, ExitScript::Run);
    // When the view lock is poisoned the mark is not set and no view is paused.
    auto const ids = mark_and_list_visible(app, true);
    if (!ids)
        return;
    for (auto const& id : *ids) {
        if (auto const label = open_view_label(app, id))
            (void)app.runtime().child_views().evaluate(*label, std::string(media_pause_script));
    }
}

void resume_workspace_media(shell::App& app)
{
    restore_main_window_after_presentation(app);
    auto const ids = mark_and_list_visible(app, false);
    if (!ids)
        return;
    for (auto const& id : *ids) {
        auto const label = open_view_label(app, id);
        if (!label)
            continue;
        // Only a view whose login is still current gets its media back.
        if (workspace_session_current(app, id))
            (void)app.runtime().child_views().evaluate(*label, std::string(media_resume_script));
        else
            (void)pause_and_hide_workspace_view(app, *label);
    }
}

}
