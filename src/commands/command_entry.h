#pragma once

#include "commands/command_binding.h"

#include <cstdint>
#include <string_view>

namespace kavrion::commands {

enum class Runs : std::uint8_t {
    Sync, // on the event-loop thread, during the call
    Async, // as a task of the task runtime
};

// Who may call a command: fails with the one text the refused page receives.
using CallerCheck = Result<void> (*)(shell::App& app, shell::CallOrigin const& origin);

// One row of the command table. A module lists its rows beside their bodies and hands the list to
// the table:
//
//     CommandReply resize(CommandContext const& context, records::Bounds const& bounds,
//         std::optional<std::string> const& id, ClientState& client);
//
//     constexpr CommandEntry rows[] = {
//         { "resize_workspace", Runs::Async, require_trusted_caller,
//             bind<&resize>(arg<records::Bounds>("bounds"), arg<std::optional<std::string>>("id"),
//                 state<ClientState>("state")) },
//     };
//
// The call's arguments are read in the listed order, then the caller is checked, then the body runs.
struct CommandEntry {
    std::string_view name;
    Runs runs;
    CallerCheck caller;
    CommandBinding binding;
};

}
