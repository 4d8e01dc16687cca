/*
 * Builds the rejection text for a state that a command names but the app does not manage.
 */
#include "commands/command_call.h"

namespace kavrion::commands {

std::string CommandCall::unmanaged_state_text(std::string_view name) const
{
    return "state not managed for field `" + std::string(name) + "` on command `" + std::string(m_command)
        + "`: it is not registered in this mode";
}

}
