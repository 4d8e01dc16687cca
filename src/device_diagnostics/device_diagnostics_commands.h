#pragma once

#include "commands/command_entry.h"

#include <chrono>
#include <span>

namespace kavrion::native_api {
struct ApiState;
}

namespace kavrion::device_diagnostics {

// The diagnostics commands of the main page, each run through the diagnostics command gate: the resource
// sample, the machine inventory, the settings shortcuts, the three power commands and the read-back
// of the training settings.
std::span<commands::CommandEntry const> device_diagnostics_commands();

// The read-back of the trainer's saved settings, waiting answer_wait for the training page (the
// table's row waits its 3 s). Most failures resolve with an unavailable result and its reason; only
// the caller, the login and a read still running reject. The read-back's busy flag stays set until
// the page's answer has come, also after a slow answer.
commands::CommandReply diagnostics_training_preferences(
    commands::CommandContext const& context, native_api::ApiState& api, std::chrono::milliseconds answer_wait);

}
