#pragma once

// What the cursor page shows: the pack in place, whether the user changed it since, the pointer
// size and whether the user's own pointers are a Windows colour style.

#include "common/result.h"
#include "platform/registry/registry.h"
#include "records/cursor_records.h"

#include <span>

namespace kavrion::cursor_skins {

using records::cursor_skins::CursorSkinStatus;

// Only reads. A damaged or invalid restore record counts as none.
Result<CursorSkinStatus> cursor_skin_status_compute(registry::Registry& registry);

// Some value is a text whose normal form names a file of a Windows pointer colour style.
bool cursor_is_windows_style_path(std::span<records::cursor_skins::Value const> values);

}
