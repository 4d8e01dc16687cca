#pragma once

#include "commands/command_entry.h"

#include <span>

namespace kavrion::native_api {

// The command `api_request`, from the main page: one ApiRequest, answered with the ApiResponse as
// JSON.
std::span<commands::CommandEntry const> native_api_commands();

}
