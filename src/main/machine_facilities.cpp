#include "main/machine_facilities.h"

#include "equipment_detection/peripheral_scan.h"
#include "platform/audio/pulse_endpoints.h"
#include "platform/counters/proc_counters.h"
#include "platform/devices/udev_devices.h"
#include "platform/displays/xrandr_display_configuration.h"
#include "platform/drives/linux_drives.h"
#include "platform/files/linux_files.h"
#include "platform/folders/folders.h"
#include "platform/processes/linux_processes.h"
#include "platform/protect/sodium_data_protection.h"
#include "platform/save_dialog/save_dialog.h"
#include "platform/settings_pages/desktop_settings_pages.h"
#include "platform/shell/app.h"
#include "platform/shell/gtk/gtk_desktop_background.h"
#include "platform/shell/gtk/gtk_save_dialog.h"
#include "platform/system_info/linux_system_info.h"
#include "site/app_identity.h"

#include <cstdlib>

namespace kavrion {

namespace {

    // Where programs are looked for when the environment names no PATH, as the C library does.
    constexpr char const* default_search_path = "/usr/local/bin:/usr/bin:/bin";

    std::string program_search_path()
    {
        char const* path = std::getenv("PATH");
        return path ? path : default_search_path;
    }

}

std::shared_ptr<files::Files> make_machine_files() { return std::make_shared<files::LinuxFiles>(); }

void manage_machine_facilities(shell::Builder& builder, std::shared_ptr<files::Files> files)
{
    builder.manage(std::move(files))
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
        .manage(std::shared_ptr<save_dialog::SaveDialog>(shell::make_gtk_save_dialog()));
}

native_api::SessionStorage user_session_storage(std::shared_ptr<files::Files> files)
{
    auto protection = protect::user_data_protection(files, folders::roaming_app_folder(site::identifier));
    return { folders::local_app_folder(site::identifier), std::move(files), std::move(protection) };
}

}
