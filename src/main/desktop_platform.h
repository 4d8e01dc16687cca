#pragma once

#include "desktop/desktop_integration.h"
#include "platform/files/files.h"
#include "platform/pointer_theme/pointer_theme.h"
#include "platform/power/power_plans.h"
#include "platform/registry/registry.h"

#include <memory>

namespace kavrion {

namespace shell {
    class App;
}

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
