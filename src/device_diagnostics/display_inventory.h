#pragma once

#include "device_diagnostics/device_snapshot.h"
#include "platform/displays/display_configuration.h"

namespace kavrion::device_diagnostics {

struct DisplayInventory {
    std::vector<GpuInfo> gpus;
    std::vector<DiagnosticsDisplay> displays;
    std::vector<std::string> issues;
};

// The graphics adapters and the displays attached to the desktop, named from the display
// configuration where a path names the adapter's monitor, else from the monitor. A configuration
// that cannot be used adds no issue.
DisplayInventory inventory_displays(displays::DisplayReading const& reading);

}
