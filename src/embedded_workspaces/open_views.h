#pragma once

#include "common/guarded.h"
#include "common/result.h"
#include "embedded_workspaces/embedded_state.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kavrion::shell {
class App;
}

namespace kavrion::embedded_workspaces {

// The view record, its lock held while this lives. Without an EmbeddedState (smoke-test mode) there
// are no workspaces: the record is an empty one of its own, and changes to it go nowhere.
class LockedViews {
public:
    WorkspaceViews& operator*() { return m_guard ? **m_guard : m_none; }
    WorkspaceViews* operator->() { return &**this; }

private:
    friend Result<LockedViews> lock_workspace_views(shell::App& app);
    LockedViews(std::shared_ptr<EmbeddedState> state, std::optional<Guarded<WorkspaceViews>::Guard> guard);

    std::shared_ptr<EmbeddedState> m_state;
    std::optional<Guarded<WorkspaceViews>::Guard> m_guard;
    WorkspaceViews m_none;
};

// Fails with client_state_unavailable_text once a holder of the view lock failed.
Result<LockedViews> lock_workspace_views(shell::App& app);

// The ids of the open workspace views, in ascending order.
Result<std::vector<std::string>> open_workspace_ids(shell::App& app);

}
