#pragma once

#include "main/command_call.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kavrion {

enum class Runs : std::uint8_t {
    Sync, // on the event-loop thread, during the call
    Async, // as a task of the task runtime
};

enum class Caller : std::uint8_t {
    Main, // the window "main" showing an application page
};

struct CommandEntry {
    std::string_view name;
    std::span<std::string_view const> keys; // page arguments, in reading order
    Runs runs;
    std::string_view owner;
    Caller caller;
    ArgumentReader read;
};

std::span<CommandEntry const> command_table();

// Names are matched by their exact bytes, without allocating. Null for an unknown name.
CommandEntry const* find_command(std::string_view name);

// The application's only command handler: false leaves an unknown name to the bridge.
bool invoke_handler(shell::App& app, shell::InvokeRequest& request);

}
