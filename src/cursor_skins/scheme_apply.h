#pragma once

// Making an installed pack the user's pointer scheme.

#include "common/result.h"
#include "platform/registry/registry.h"
#include "records/cursor_records.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace kavrion::cursor_skins {

// Makes the desktop take up the pointer values again; true when it did.
using PointerReload = std::function<bool()>;

// Saves what the user had in the restore record before any pointer value changes, writes the
// pack's values and registers its scheme; a failed write puts back everything changed so far.
// The result tells whether the desktop reloaded its pointers.
Result<bool> cursor_scheme_apply(registry::Registry& registry, records::cursor_skins::PackDef const& pack,
    std::filesystem::path const& folder, PointerReload const& reload);

}
