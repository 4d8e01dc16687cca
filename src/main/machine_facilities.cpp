/*
 * Builds the Linux implementations of the machine facilities and either returns them or registers
 * them with the builder or the application's managed states. The registry and the power plans both
 * look in the same registry folder under the roaming application folder, and the user-level pieces
 * yield nothing when that folder cannot be resolved. The user-level pieces read Files from the
 * application's states, so the machine facilities must be managed before they run. Work from the
 * global shortcuts is handed back through the runtime's post.
 */
#include "main/machine_facilities.h"

#include "equipment_detection/peripheral_scan.h"
#include "platform/audio/pulse_endpoints.h"
#include "platform/counters/proc_counters.h"
#include "platform/devices/udev_devices.h"
#include "platform/displays/xrandr_display_configuration.h"
#include "platform/drives/linux_drives.h"
#include "platform/files/linux_files.h"
#include "platform/folders/folders.h"
#include "platform/hotkeys/x11_global_shortcuts.h"
#include "platform/opener/xdg_url_opener.h"
#include "platform/pointer_theme/linux_pointer_theme.h"
#include "platform/power/linux_power_plans.h"
#include "platform/processes/linux_processes.h"
#include "platform/protect/sodium_data_protection.h"
#include "platform/registry/file_registry.h"
#include "platform/registry/machine_registry.h"
#include "platform/save_dialog/save_dialog.h"
#include "platform/settings_pages/desktop_settings_pages.h"
#include "platform/shell/app.h"
#include "platform/shell/gtk/gtk_cursor_theme_setting.h"
#include "platform/shell/gtk/gtk_desktop_background.h"
#include "platform/shell/gtk/gtk_displays.h"
#include "platform/shell/gtk/gtk_power_profiles.h"
#include "platform/shell/gtk/gtk_save_dialog.h"
#include "platform/shell/gtk/gtk_tray.h"
#include "platform/system_info/linux_system_info.h"
#include "platform/update_launcher/linux_update_launcher.h"
#include "site/app_identity.h"

#include <cstdlib>

namespace kavrion {

namespace {

    // Where programs are looked for when the environment names no PATH, as the C library does.
    constexpr char const* default_search_path = "/usr/local/bin:/usr/bin:/bin";
    // The name of the subfolder of the roaming application folder that holds the emulated
    // registry; the power plans are given this same folder.
    constexpr std::string_view registry_folder_name = "registry";

    // Only an unset PATH falls back to the default; a PATH that is set but empty is returned
    // unchanged as "".
    std::string program_search_path()
    {
        char const* path = std::getenv("PATH");
        return path ? path : default_search_path;
    }

    // Empty when the roaming folder cannot be resolved. make_user_registry then returns null, and
    // the power plans receive the empty optional unchanged.
    std::optional<std::filesystem::path> user_registry_folder()
    {
        auto const folder = folders::roaming_app_folder(site::identifier);
        if (!folder)
            return std::nullopt;
        return *folder / registry_folder_name;
    }

}

std::shared_ptr<files::Files> make_machine_files() { return std::make_shared<files::LinuxFiles>(); }

void manage_machine_facilities(shell::Builder& builder, std::shared_ptr<files::Files> files, shell::Runtime& runtime)
{
    // Each facility is converted to a shared_ptr of its interface type before manage, so it is
    // managed under the type that modules ask for, as state<files::Files>() does below. The
    // peripheral layers hold the two factory functions, not devices made at this point.
    builder.manage(std::move(files))
        .manage(shell::make_gdk_displays(runtime))
        .manage(std::shared_ptr<counters::Counters>(std::make_shared<counters::ProcCounters>()))
        .manage(std::shared_ptr<system_info::SystemInfo>(std::make_shared<system_info::LinuxSystemInfo>()))
        .manage(std::shared_ptr<drives::Drives>(std::make_shared<drives::LinuxDrives>()))
        .manage(std::shared_ptr<processes::Processes>(std::make_shared<processes::LinuxProcesses>()))
        .manage(shell::gnome_desktop_background())
        .manage(
            std::shared_ptr<displays::DisplayConfiguration>(std::make_shared<displays::XrandrDisplayConfiguration>()))
        .manage(std::shared_ptr<settings_pages::SettingsPages>(
            std::make_shared<settings_pages::DesktopSettingsPages>(program_search_path())))
        .manage(std::make_shared<equipment_detection::PeripheralLayers>(
            equipment_detection::PeripheralLayers { devices::make_udev_devices, audio::make_pulse_audio_endpoints }))
        .manage(std::shared_ptr<save_dialog::SaveDialog>(shell::make_gtk_save_dialog()))
        .manage(std::shared_ptr<opener::UrlOpener>(std::make_shared<opener::XdgUrlOpener>()));
}

std::shared_ptr<update_launcher::UpdateLauncher> make_update_launcher()
{
    return std::make_shared<update_launcher::LinuxUpdateLauncher>();
}

native_api::SessionStorage user_session_storage(std::shared_ptr<files::Files> files)
{
    // Protection is built from files before files is moved into the storage below, so it still
    // sees a valid pointer. The key is tied to the roaming folder, while the sealed data goes to
    // the local folder.
    auto protection = protect::user_data_protection(files, folders::roaming_app_folder(site::identifier));
    return { folders::local_app_folder(site::identifier), std::move(files), std::move(protection) };
}

// The shortcut installer captures app by reference, so this platform value must not outlive the
// application. The X11 shortcuts are given app.runtime().post as their way to hand work to the
// application.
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
    // Without a roaming folder this returns null rather than an empty registry. Otherwise the
    // file-backed store is wrapped, so callers only see the machine-registry layer.
    auto const folder = user_registry_folder();
    if (!folder)
        return nullptr;
    auto stored = std::make_shared<registry::FileRegistry>(files, *folder, folders::autostart_folder());
    return std::make_shared<registry::MachineRegistry>(std::move(stored));
}

void manage_user_registry(shell::App& app)
{
    // state<files::Files>() is dereferenced, so Files must already be managed. When no registry
    // can be made, nothing is managed, and later lookups must allow for its absence.
    if (auto registry = make_user_registry(*app.state<files::Files>()))
        app.states().manage(std::move(registry));
}

std::shared_ptr<pointer_theme::PointerTheme> make_pointer_theme(files::Files& files)
{
    // Whatever the cursor-theme connection yields is passed to the factory. The factory's result
    // can be null, which manage_pointer_theme checks for.
    return pointer_theme::make_linux_pointer_theme(shell::connect_cursor_theme_setting(), files);
}

void manage_pointer_theme(shell::App& app)
{
    if (auto theme = make_pointer_theme(*app.state<files::Files>()))
        app.states().manage(std::move(theme));
}

std::shared_ptr<power::PowerPlans> make_power_plans(shell::App& app)
{
    // The power-profiles connection is passed as a function, not opened here. The registry folder
    // may be empty, and Files must already be managed.
    return std::make_shared<power::LinuxPowerPlans>(*app.state<files::Files>(), shell::connect_power_profiles,
        user_registry_folder(), power::power_supplies_folder);
}

}
