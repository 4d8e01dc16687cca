#pragma once

#include "platform/tray/tray.h"

namespace kavrion::shell {

// A GtkStatusIcon with the application's default window icon; it needs no tray host to exist, and
// is shown while a tray host has embedded it. The menu opens on the right button only.
Result<std::unique_ptr<tray::Tray>> create_gtk_tray(tray::TrayConfig const& config, tray::TrayHandlers handlers);

}
