#pragma once

#include "commands/command_entry.h"
#include "desktop_preview/desktop_wallpaper_probe.h"
#include "device_diagnostics/command_gate.h"

#include <span>

namespace kavrion::desktop_preview {

// The blocking work of the command: the probe from a clock started now, as the reply's JSON. The
// gate checks the login around it and keeps desktop_preview_busy set while it runs.
device_diagnostics::WorkAnswer desktop_preview_blocking(PreviewLayers const& layers);

// diagnostics_desktop_preview, run through the diagnostics command gate.
std::span<commands::CommandEntry const> desktop_preview_commands();

}
