#pragma once

// Making an installed pack the user's pointer scheme.

#include "common/result.h"
#include "platform/pointer_theme/pointer_theme.h"
#include "platform/registry/registry.h"
#include "records/cursor_records.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace kavrion::cursor_skins {

// Makes the desktop take up the pointer values again, and tells what came of it.
using PointerReload = std::function<pointer_theme::Selection()>;

// Saves what the user had in the restore record before any pointer value changes, writes the
// pack's values, has the desktop take them up and registers the scheme; a failed write, or a theme
// of the pointers that cannot be written, puts back everything changed so far. The result tells
// whether the desktop reloaded its pointers.
Result<bool> cursor_scheme_apply(registry::Registry& registry, records::cursor_skins::PackDef const& pack,
    std::filesystem::path const& folder, PointerReload const& reload);

}
