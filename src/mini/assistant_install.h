#pragma once

#include "mini/assistant_hooks.h"
#include "mini/mini_setup.h"

#include <filesystem>
#include <optional>

namespace kavrion::shell {
class Builder;
}

namespace kavrion::mini {

struct AssistantStart {
    std::optional<std::filesystem::path> smoke_report; // smoke-test mode when given
    AssistantWindows windows = AssistantWindows::AtOnce;
};

// The hooks of the modules built on the assistant, the assistant's menu and window events, and its
// set-up as a step (setup_mini_assistant), whose failure ends the application's start-up.
void install(shell::Builder& builder, AssistantHooks hooks, AssistantStart start);

}
