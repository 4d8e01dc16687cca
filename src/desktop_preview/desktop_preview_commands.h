#pragma once

#include "commands/command_entry.h"

#include <span>

namespace kavrion::desktop_preview {

// diagnostics_desktop_preview, run in the diagnostics frame.
std::span<commands::CommandEntry const> desktop_preview_commands();

}
