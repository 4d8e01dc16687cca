#include "main/desktop_platform.h"

#include "config/app_identity.h"
#include "platform/folders/folders.h"
#include "platform/hotkeys/x11_global_shortcuts.h"
#include "platform/shell/app.h"
#include "platform/shell/gtk/gtk_tray.h"

namespace kavrion {

DesktopPlatform desktop_platform(shell::App& app)
{
    return {
        .app_folder = folders::local_app_folder(config::identifier),
        .install_shortcuts =
            [&app](hotkeys::ShortcutHandler handler) {
                return hotkeys::install_x11_shortcuts(std::move(handler),
                    [&app](std::function<void()> work) { return app.runtime().post(std::move(work)); });
            },
        .create_tray = shell::create_gtk_tray,
    };
}

// The workspaces' media pausing and resuming and the assistant's shortcut handler join here as
// their modules land.
DesktopHooks desktop_hooks() { return {}; }

}
