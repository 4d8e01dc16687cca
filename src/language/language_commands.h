#pragma once

#include "commands/command_entry.h"
#include "common/result.h"

#include <span>
#include <string>
#include <string_view>

namespace kavrion {

struct ClientState;

namespace shell {
    class App;
}

}

namespace kavrion::language {

inline constexpr std::string_view language_sync_failed_text = "工作区语言同步失败，请重试";

// Each stores the new value in ClientState and pushes it into every open workspace view, in
// ascending id order, holding the workspace lock throughout. A view that cannot take the script ends
// the command there; the value stays stored and the views before it stay updated.
Result<void> set_theme(shell::App& app, ClientState& state, std::string const& theme);
Result<void> set_language(shell::App& app, ClientState& state, std::string const& locale);

// The commands set_theme and set_language, from the main page.
std::span<commands::CommandEntry const> language_commands();

}
