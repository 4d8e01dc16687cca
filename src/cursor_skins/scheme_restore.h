#pragma once

// Giving the user back the pointers they had before the program's first pack.

#include "cursor_skins/scheme_apply.h"

#include <cstdint>

namespace kavrion::cursor_skins {

enum class RestoreOutcome : std::uint8_t {
    NothingToRestore,
    Restored,
    NotRefreshed, // the values are back and the record gone, but the desktop did not take the pointers up
};

// Writes back what the user had for every value that is still the program's own, then forgets the
// record. A failed write stops at once and keeps the record, so that a second restore finishes.
Result<RestoreOutcome> cursor_scheme_restore(registry::Registry& registry, PointerReload const& reload);

}
