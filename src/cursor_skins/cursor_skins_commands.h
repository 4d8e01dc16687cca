#pragma once

#include "commands/command_entry.h"

#include <span>

namespace kavrion::cursor_skins {

// cursor_skin_status, cursor_skin_apply and cursor_skin_restore: the main window's pages only, no
// sign-in and no time limit. They find the desktop as the managed registry::Registry and
// pointer_theme::PointerTheme.
std::span<commands::CommandEntry const> cursor_skins_commands();

}
