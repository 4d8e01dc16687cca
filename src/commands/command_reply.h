#pragma once

#include "commands/command_call.h"

namespace kavrion::commands {

// A body without a reply record resolves with null.
inline CommandReply reply_null(Result<void> const& outcome)
{
    if (!outcome)
        return outcome.error();
    return std::string("null");
}

}
