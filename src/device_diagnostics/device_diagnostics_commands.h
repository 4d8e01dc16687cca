#pragma once

#include "commands/command_entry.h"

#include <span>

namespace kavrion::device_diagnostics {

// The diagnostics commands of the main page, each run in the diagnostics frame: the resource
// sample, the machine inventory, the settings shortcuts and the three power commands.
std::span<commands::CommandEntry const> device_diagnostics_commands();

}
