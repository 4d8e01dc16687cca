#pragma once

#include "common/result.h"
#include "device_diagnostics/device_snapshot.h"
#include "platform/displays/display_configuration.h"
#include "platform/drives/drives.h"
#include "platform/registry/registry.h"
#include "platform/system_info/system_info.h"

#include <functional>

namespace kavrion::device_diagnostics {

struct InventorySources {
    registry::Registry& registry; // its machine values
    system_info::SystemInfo& system;
    drives::Drives& drives;
    displays::DisplayConfiguration& displays;
};

// Reads the machine's configuration once, for a caller that holds the right to read it. Whatever
// cannot be read is a null or empty field and an issue text.
DeviceSnapshot diagnostics_inventory_blocking(InventorySources const& sources);

}
