#pragma once

#include "commands/command_entry.h"

#include <span>

namespace kavrion::device_diagnostics {

// The three power commands, from the main page: no page arguments; each resolves with the
// PowerStatus as JSON.
std::span<commands::CommandEntry const> device_diagnostics_commands();

}
