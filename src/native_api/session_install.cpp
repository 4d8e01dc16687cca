/*
 * Registers the session hooks as managed state and adds a set-up step that builds and loads the
 * API state from setup's result.
 */
#include "native_api/session_install.h"

#include "platform/shell/app.h"

namespace kavrion::native_api {

void install(shell::Builder& builder, SessionHooks hooks, std::function<ApiStateSetup(shell::App&)> setup)
{
    builder.manage(std::make_shared<SessionHooks>(std::move(hooks))).setup([setup = std::move(setup)](shell::App& app) {
        load_api_state(app, setup(app));
        return Result<void>();
    });
}

}
