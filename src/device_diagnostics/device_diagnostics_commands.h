#pragma once

#include "commands/command_call.h"
#include "common/result.h"

namespace kavrion::device_diagnostics {

// The three power commands: no page arguments; each resolves with the PowerStatus as JSON.
Result<commands::BoundCommand> read_diagnostics_power_status(commands::CommandCall const& call);
Result<commands::BoundCommand> read_diagnostics_set_balanced(commands::CommandCall const& call);
Result<commands::BoundCommand> read_diagnostics_restore_power(commands::CommandCall const& call);

}
