#include "config/permission_grants.h"

#include <algorithm>

namespace kavrion::config {

namespace {

    constexpr std::string_view event_commands[] = { "plugin:event|listen", "plugin:event|unlisten" };
    constexpr std::string_view assistant_windows[] = { "mini-ball", "mini-card", "mini-panel" };
    constexpr std::string_view main_windows[] = { "main" };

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

bool may_call_framework_command(
    std::span<PermissionGrant const> grants, std::string_view window_label, PageOrigin origin, std::string_view command)
{
    if (origin != PageOrigin::Application)
        return false;
    return std::any_of(grants.begin(), grants.end(), [&](PermissionGrant const& grant) {
        return names(grant.windows, window_label) && names(grant.commands, command);
    });
}

}
