#include "main/desktop_platform.h"

#include "embedded_workspaces/workspace_media.h"
#include "mini/summon_hotkey.h"
#include "platform/folders/folders.h"
#include "platform/hotkeys/x11_global_shortcuts.h"
#include "platform/registry/file_registry.h"
#include "platform/shell/app.h"
#include "platform/shell/gtk/gtk_tray.h"
#include "site/app_identity.h"

namespace kavrion {

namespace {

    constexpr std::string_view registry_folder_name = "registry";

}

DesktopPlatform desktop_platform(shell::App& app)
{
    return {
        .app_folder = folders::local_app_folder(site::identifier),
        .install_shortcuts =
            [&app](hotkeys::ShortcutHandler handler) {
                return hotkeys::install_x11_shortcuts(std::move(handler),
                    [&app](std::function<void()> work) { return app.runtime().post(std::move(work)); });
            },
        .create_tray = shell::create_gtk_tray,
    };
}

void manage_user_registry(shell::App& app)
{
    auto const folder = folders::roaming_app_folder(site::identifier);
    if (!folder)
        return;
    app.states().manage(std::shared_ptr<registry::Registry>(
        std::make_shared<registry::FileRegistry>(*folder / registry_folder_name, folders::autostart_folder())));
}

DesktopHooks desktop_hooks()
{
    return {
        .pause_all_workspace_media = embedded_workspaces::pause_all_workspace_media,
        .resume_workspace_media = embedded_workspaces::resume_workspace_media,
        .on_mini_shortcut = mini::on_mini_shortcut,
    };
}

}
