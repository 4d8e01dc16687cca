#include "embedded_workspaces/workspace_views.h"

#include "embedded_workspaces/embedded_state.h"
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

    Result<Guarded<ClientStatus>::Guard> lock_status(shell::App& app)
    {
        auto const client = app.state<ClientState>();
        if (!client)
            return failure(client_state_unavailable_text);
        return workspace_state_lock_error(client->status.lock());
    }

    // The active workspace is id and its entry is marked visible. A poisoned lock counts as no.
    bool already_shown(shell::App& app, std::string const& id)
    {
        auto status = lock_status(app);
        if (!status)
            return false;
        auto& data = **status;
        auto const found = data.workspaces.find(id);
        return data.active_workspace == id && found != data.workspaces.end() && found->second.visible;
    }

    // Step 7 of a show: stores the theme, then makes id the one visible and active workspace. Answers
    // whether the main window is hidden.
    Result<bool> mark_shown(shell::App& app, std::string const& id, std::string const& theme)
    {
        auto status = lock_status(app);
        if (!status)
            return status.error();
        auto& data = **status;
        data.theme = theme;
        if (!data.workspaces.contains(id))
            return failure(workspace_not_loaded_text);
        for (auto& [entry_id, view] : data.workspaces)
            view.visible = entry_id == id;
        data.active_workspace = id;
        return data.main_window_hidden;
    }

}

Result<std::string> resolve_workspace_label(ClientStatus const& status, std::optional<std::string> const& id)
{
    if (!id && !status.active_workspace)
        return failure(open_workspace_first_text);
    std::string const& target = id ? *id : *status.active_workspace;
    if (auto const label = site::workspace_label(target); !label)
        return label.error();
    if (!status.workspaces.contains(target))
        return failure(workspace_not_loaded_text);
    return target;
}

Result<Guarded<ClientStatus>::Guard> workspace_state_lock_error(std::optional<Guarded<ClientStatus>::Guard> taken)
{
    if (!taken)
        return failure(client_state_unavailable_text);
    return std::move(*taken);
}

Result<void> hide_other_workspace_views(shell::App& app, std::optional<std::string_view> keep)
{
    std::vector<std::string> ids;
    {
        auto status = lock_status(app);
        if (!status)
            return status.error();
        for (auto& [id, view] : (*status)->workspaces) {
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
    if (site::is_full_workspace_id(id) && !workspace_session_current(app, id))
        return failure(workspace_login_changed_text);
    auto const label = site::workspace_label(id);
    if (!label)
        return label.error();
    auto& views = app.runtime().child_views();
    if (!views.exists(*label))
        return failure(workspace_not_loaded_text);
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
