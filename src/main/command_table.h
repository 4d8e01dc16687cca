#pragma once

#include "commands/command_table.h"

namespace kavrion {

// Every module's rows, joined once.
commands::CommandTable const& command_table();

// The application's only command handler: false leaves an unknown name to the bridge.
bool invoke_handler(shell::App& app, shell::InvokeRequest& request);

}
