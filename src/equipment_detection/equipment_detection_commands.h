#pragma once

#include "commands/command_entry.h"
#include "device_diagnostics/command_gate.h"
#include "equipment_detection/peripheral_scan.h"

#include <span>

namespace kavrion::equipment_detection {

// The scan on the blocking pool; the gate re-checks the login around it and drops a report read
// under a login that has changed.
device_diagnostics::WorkAnswer peripherals_blocking(PeripheralLayers const& layers);

// The peripheral scan of the main page, run through the diagnostics command gate over the managed
// PeripheralLayers.
std::span<commands::CommandEntry const> equipment_detection_commands();

}
