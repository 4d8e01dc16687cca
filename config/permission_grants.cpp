/*
 * Holds a fixed table of two grants: the assistant windows and the main window may each send only
 * the listen and unlisten event commands. may_call_shell_command first refuses any page not of the
 * application's origin, then accepts only when one grant lists both the window label and the
 * command.
 */
#include "config/permission_grants.h"

#include "common/event_commands.h"
#include "common/window_labels.h"

#include <algorithm>

namespace kavrion::config {

namespace {

    constexpr std::string_view event_commands[] = { listen_event_command, unlisten_event_command };
    constexpr std::string_view assistant_windows[] = { mini_ball_label, mini_card_label, mini_panel_label };
    constexpr std::string_view main_windows[] = { main_window_label };

    constexpr PermissionGrant program_grants[] = {
        { assistant_windows, event_commands },
        { main_windows, event_commands },
    };

    bool names(std::span<std::string_view const> list, std::string_view wanted)
    {
        return std::find(list.begin(), list.end(), wanted) != list.end();
    }

}

std::span<PermissionGrant const> permission_grants() { return program_grants; }

// Example: "main" sending the listen command from Application passes; the same call from Other, or
// from a label no grant lists, is refused.
bool may_call_shell_command(
    std::span<PermissionGrant const> grants, std::string_view window_label, PageOrigin origin, std::string_view command)
{
    if (origin != PageOrigin::Application)
        return false;
    return std::any_of(grants.begin(), grants.end(), [&](PermissionGrant const& grant) {
        return names(grant.windows, window_label) && names(grant.commands, command);
    });
}

}
