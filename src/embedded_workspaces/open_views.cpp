/*
 * Hands callers the workspace view record with its lock held, and lists the open workspace ids
 * from it.
 */
#include "embedded_workspaces/open_views.h"

#include "desktop/client_state.h"
#include "platform/shell/app.h"

namespace kavrion::embedded_workspaces {

LockedViews::LockedViews(std::shared_ptr<EmbeddedState> state, std::optional<Guarded<WorkspaceViews>::Guard> guard)
    : m_state(std::move(state))
    , m_guard(std::move(guard))
{
}

Result<LockedViews> lock_workspace_views(shell::App& app)
{
    auto state = app.state<EmbeddedState>();
    // A missing EmbeddedState is not an error: the result holds no guard and reads as an empty
    // record.
    if (!state)
        return LockedViews(nullptr, std::nullopt);
    // The state pointer moves into LockedViews together with the guard, so the state lives as long
    // as its lock is held.
    auto guard = state->views.lock();
    if (!guard)
        return Error(client_state_unavailable_text);
    return LockedViews(std::move(state), std::move(guard));
}

Result<std::vector<std::string>> open_workspace_ids(shell::App& app)
{
    auto views = lock_workspace_views(app);
    if (!views)
        return views.error();
    std::vector<std::string> ids;
    // The ids are copied while the lock is held, and the lock is released when views goes out of
    // scope.
    for (auto const& entry : (*views)->workspaces)
        ids.push_back(entry.first);
    return ids;
}

}
