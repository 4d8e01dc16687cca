/*
 * Registers the client state, the hooks and the main-window event handler on every build; only
 * with a platform factory, adds a set-up step that needs the managed Files.
 */
#include "desktop/desktop_install.h"

#include "desktop/client_state.h"
#include "desktop/desktop_commands.h"
#include "desktop/main_window.h"
#include "platform/shell/app.h"

namespace kavrion {

void install_desktop(shell::Builder& builder, DesktopInstall install)
{
    builder.manage(std::make_shared<ClientState>())
        .manage(std::make_shared<DesktopHooks>(std::move(install.hooks)))
        .on_window_event(on_main_window_event);
    if (!install.platform)
        return;
    builder.setup([platform = std::move(install.platform)](shell::App& app) -> Result<void> {
        auto const files = app.state<files::Files>();
        if (!files)
            return Error(desktop_preferences_unavailable_text);
        // The platform factory is called only here, once the application exists.
        setup_desktop_integration(app, *files, platform(app));
        return {};
    });
}

}
