#pragma once

#include "commands/command_entry.h"

#include <span>

// The main window's client update commands.
namespace kavrion::client_update {

// client_update_status reports the update state; client_update_check asks the update service;
// client_update_download fetches and verifies the offered package; client_update_install starts it.
std::span<commands::CommandEntry const> client_update_commands();

}
