#pragma once

// What the client takes from the machine, each facility made here and nowhere else: the modules are
// handed the facility, or find it among the application's managed states.

#include "desktop/desktop_integration.h"
#include "native_api/session_loading.h"
#include "platform/files/files.h"
#include "platform/pointer_theme/pointer_theme.h"
#include "platform/power/power_plans.h"
#include "platform/registry/registry.h"
#include "platform/update_launcher/update_launcher.h"

#include <memory>

namespace kavrion::shell {
class App;
class Builder;
class Runtime;
}

namespace kavrion {

// The machine's files, made once and handed to every owner of a file, those that run before the
// application is built among them.
std::shared_ptr<files::Files> make_machine_files();

// The machine's files, the displays as the runtime's toolkit reports them, counters, memory and
// processors, drives, processes, desktop background, display configuration, settings pages, devices
// and sound service, save dialog and URL opener as this system has them, managed for the modules
// that use them.
void manage_machine_facilities(shell::Builder& builder, std::shared_ptr<files::Files> files, shell::Runtime& runtime);

// Starts a verified update package.
std::shared_ptr<update_launcher::UpdateLauncher> make_update_launcher();

// The user's login session: the local application data folder written through `files`, sealed with
// the user's key, which is kept in the roaming folder, apart from what it seals.
native_api::SessionStorage user_session_storage(std::shared_ptr<files::Files> files);

// The real facilities of the desktop integration: the X11 global shortcuts, the GTK tray and the
// application's local folder.
DesktopPlatform desktop_platform(shell::App& app);

// The emulated registry in the roaming application folder, its per-user Run values mirrored as
// XDG autostart entries, and the machine's own descriptions among its machine values, written
// through `files`: built alone, or managed as the application's registry. Nothing without a home
// folder.
std::shared_ptr<registry::Registry> make_user_registry(files::Files& files);
void manage_user_registry(shell::App& app);

// The desktop's pointer theme, also named through the desktop's cursor-theme setting where its
// schema is installed: built alone, or managed as the application's. Nothing without a home folder.
std::shared_ptr<pointer_theme::PointerTheme> make_pointer_theme(files::Files& files);
void manage_pointer_theme(shell::App& app);

// The power plans the diagnostics switch: power-profiles-daemon where the system bus has it, else
// the plan file beside the emulated registry.
std::shared_ptr<power::PowerPlans> make_power_plans(shell::App& app);

}
