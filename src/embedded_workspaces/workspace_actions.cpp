/*
 * Runs a named action in a workspace view. Under the login and workspace lock, the given id, or
 * the active one, is resolved from the view record, mapped to its view label and checked for an
 * open view. The action name is then looked up in workspace_action_table, and either the row's
 * script is evaluated or the view is reloaded.
 */
#include "embedded_workspaces/workspace_actions.h"

#include "embedded_workspaces/open_views.h"
#include "embedded_workspaces/workspace_locks.h"
#include "embedded_workspaces/workspace_views.h"
#include "platform/shell/app.h"
#include "platform/shell/child_views.h"
#include "site/view_labels.h"

#include <algorithm>

namespace kavrion::embedded_workspaces {

namespace {

    Result<std::string> resolve_target(shell::App& app, std::optional<std::string> const& id)
    {
        // A failure to lock the view record is returned as the error.
        auto views = lock_workspace_views(app);
        if (!views)
            return views.error();
        return resolve_workspace_label(**views, id);
    }

    Result<void> act(shell::ChildViews& views, std::string const& label, std::string_view action)
    {
        // Exact match on name; an unknown name fails with the fixed text, and a row with an empty
        // script, "reload", uses the view's own reload.
        auto const row = std::ranges::find(workspace_action_table, action, &WorkspaceActionRow::name);
        if (row == workspace_action_table.end())
            return Error(unknown_workspace_action_text);
        if (row->script.empty())
            return views.reload(label);
        return views.evaluate(label, std::string(row->script));
    }

}

Result<void> workspace_action(shell::App& app, native_api::ApiState& api, ClientState& client,
    std::optional<std::string> const& id, std::string const& action)
{
    return with_login_and_workspace_lock(app, api, client, [&]() -> Result<void> {
        auto const target = resolve_target(app, id);
        if (!target)
            return target.error();
        auto const label = site::workspace_label(*target);
        if (!label)
            return label.error();
        auto& views = app.runtime().child_views();
        if (!views.exists(*label))
            return Error(workspace_not_loaded_text);
        // An action on a closed view fails before the table is consulted.
        return act(views, *label, action);
    });
}

}
