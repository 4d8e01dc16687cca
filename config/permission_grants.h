#pragma once

#include <span>
#include <string_view>

namespace kavrion::config {

// Where the page that sends a command comes from.
enum class PageOrigin {
    Application, // the application's own scheme and host
    Other, // anything else, such as the official site shown in a workspace view
};

// Framework commands (events, windows, updater, shortcuts ...) that pages of the application's own
// origin in the named windows may send. Labels and commands match exactly.
struct PermissionGrant {
    std::span<std::string_view const> windows;
    std::span<std::string_view const> commands;
};

std::span<PermissionGrant const> permission_grants();

// Whether a page may send a framework command: only when a grant names both its window and the
// command, and only from the application's own origin. Everything else is refused. The program's
// own commands are not framework commands; each checks its caller itself.
bool may_call_framework_command(std::span<PermissionGrant const> grants, std::string_view window_label,
    PageOrigin origin, std::string_view command);

}
