#pragma once

// The frame the workspace commands share once their own checks passed: the session-change lock and
// the login check, then the workspace lock, held for the whole body and released in reverse order.
// The login is checked before the workspace lock is taken, because a session it finds ended is
// cleared, and clearing tears the workspaces down under that lock.

#include "desktop/client_state.h"
#include "native_api/api_state.h"
#include "native_api/login_checks.h"

namespace kavrion::embedded_workspaces {

template<typename Body>
auto with_login_and_workspace_lock(shell::App& app, native_api::ApiState& api, ClientState& client, Body body)
    -> decltype(body())
{
    auto const session = api.session_change_lock.lock();
    if (auto login = native_api::require_login_session(app, api); !login)
        return login.error();
    auto const workspace = client.command_lock.lock();
    return body();
}

}
