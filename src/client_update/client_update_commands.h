#pragma once

#include "commands/command_entry.h"

#include <span>

// The main window's client update commands.
namespace kavrion::client_update {

// client_update_status reports the update state; client_update_check asks the update service.
std::span<commands::CommandEntry const> client_update_commands();

}
