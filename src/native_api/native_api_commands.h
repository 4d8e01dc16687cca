#pragma once

#include "commands/command_call.h"
#include "common/result.h"

namespace kavrion::native_api {

// The command `api_request`: one page argument, `request` (an ApiRequest), answered with the
// ApiResponse as JSON.
Result<commands::BoundCommand> read_api_request(commands::CommandCall const& call);

}
