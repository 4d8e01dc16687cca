#pragma once

#include "commands/command_entry.h"

#include <span>
#include <string_view>

namespace kavrion {

namespace shell {
    class App;
    struct InvokeRequest;
}

std::span<commands::CommandEntry const> command_table();

// Names are matched by their exact bytes, without allocating. Null for an unknown name.
commands::CommandEntry const* find_command(std::string_view name);

// Runs a call of one command: a synchronous command at once, an asynchronous one as a task. The
// arguments are read first, then the caller is checked, then the body runs; an exception in any of
// them rejects the call with the dispatcher's own text.
void dispatch(commands::CommandEntry const& entry, shell::App& app, shell::InvokeRequest& request);

// The application's only command handler: false leaves an unknown name to the bridge.
bool invoke_handler(shell::App& app, shell::InvokeRequest& request);

}
