#pragma once

#include <span>
#include <string_view>

namespace kavrion::config {

// Where the page that sends a command comes from.
enum class PageOrigin {
    Application, // the application's own scheme and host
    Other, // anything else, such as the official site shown in a workspace view
};

// The shell's own commands (events, windows, updater, shortcuts ...) that pages of the application's
// own origin in the named windows may send. Labels and commands match exactly.
struct PermissionGrant {
    std::span<std::string_view const> windows;
    std::span<std::string_view const> commands;
};

std::span<PermissionGrant const> permission_grants();

// Whether a page may send one of the shell's own commands: only when a grant names both its window
// and the command, and only from the application's own origin. Everything else is refused. The
// program's commands are not the shell's; each checks its caller itself.
bool may_call_shell_command(std::span<PermissionGrant const> grants, std::string_view window_label, PageOrigin origin,
    std::string_view command);

}
