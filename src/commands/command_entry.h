#pragma once

#include "commands/command_call.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace kavrion::commands {

enum class Runs : std::uint8_t {
    Sync, // on the event-loop thread, during the call
    Async, // as a task of the task runtime
};

// Who may call a command: fails with the one text the refused page receives.
using CallerCheck = Result<void> (*)(shell::App& app, shell::CallOrigin const& origin);

// One row of the command table.
struct CommandEntry {
    std::string_view name;
    std::span<std::string_view const> keys; // page arguments, in reading order
    Runs runs;
    std::string_view owner;
    CallerCheck caller;
    ArgumentReader read;
};

}
