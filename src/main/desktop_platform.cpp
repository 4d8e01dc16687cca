/*
 * Builds the Linux pieces the desktop side uses: the app folder, X11 global shortcuts and the GTK
 * tray, plus factories for the user registry, pointer theme and power plans. The registry is kept
 * in a registry folder under the roaming app folder and is wrapped in a MachineRegistry. The
 * manage_ functions add a registry or theme to the app's states only when one could be made,
 * reading Files from the app's state.
 */
#include "main/desktop_platform.h"

#include "platform/folders/folders.h"
#include "platform/hotkeys/x11_global_shortcuts.h"
#include "platform/pointer_theme/linux_pointer_theme.h"
#include "platform/power/linux_power_plans.h"
#include "platform/registry/file_registry.h"
#include "platform/registry/machine_registry.h"
#include "platform/shell/app.h"
#include "platform/shell/gtk/gtk_cursor_theme_setting.h"
#include "platform/shell/gtk/gtk_power_profiles.h"
#include "platform/shell/gtk/gtk_tray.h"
#include "site/app_identity.h"

namespace kavrion {

namespace {

    constexpr std::string_view registry_folder_name = "registry";

    std::optional<std::filesystem::path> user_registry_folder()
    {
        auto const folder = folders::roaming_app_folder(site::identifier);
        // Without a roaming folder there is no registry folder, and callers then go without a
        // registry.
        if (!folder)
            return std::nullopt;
        return *folder / registry_folder_name;
    }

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

std::shared_ptr<registry::Registry> make_user_registry(files::Files& files)
{
    auto const folder = user_registry_folder();
    if (!folder)
        return nullptr;
    // The autostart folder is passed to the stored registry alongside its own folder.
    auto stored = std::make_shared<registry::FileRegistry>(files, *folder, folders::autostart_folder());
    return std::make_shared<registry::MachineRegistry>(std::move(stored));
}

void manage_user_registry(shell::App& app)
{
    // The Files state is dereferenced, so it must already be managed before this runs.
    if (auto registry = make_user_registry(*app.state<files::Files>()))
        app.states().manage(std::move(registry));
}

std::shared_ptr<pointer_theme::PointerTheme> make_pointer_theme(files::Files& files)
{
    return pointer_theme::make_linux_pointer_theme(shell::connect_cursor_theme_setting(), files);
}

void manage_pointer_theme(shell::App& app)
{
    if (auto theme = make_pointer_theme(*app.state<files::Files>()))
        app.states().manage(std::move(theme));
}

std::shared_ptr<power::PowerPlans> make_power_plans(shell::App& app)
{
    // The registry folder may be empty here when there is no roaming folder, and the power plans
    // receive it as it is.
    return std::make_shared<power::LinuxPowerPlans>(*app.state<files::Files>(), shell::connect_power_profiles,
        user_registry_folder(), power::power_supplies_folder);
}

}
