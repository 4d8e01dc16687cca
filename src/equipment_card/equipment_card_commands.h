#pragma once

#include "commands/command_entry.h"

#include <span>

namespace kavrion::equipment_card {

// The equipment card's save, run through the diagnostics command gate with the managed save dialog.
std::span<commands::CommandEntry const> equipment_card_commands();

}
