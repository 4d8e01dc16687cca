#pragma once

// The restore record: which pack the program applied, what it wrote and what the user had before,
// kept as compact JSON in one registry value so that every change can be undone.

#include "common/result.h"
#include "platform/registry/registry.h"
#include "records/cursor_records.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrion::cursor_skins {

using records::cursor_skins::SavedState;

inline constexpr std::string_view restore_record_key = "Software\\Kavrion\\CursorSkin";
inline constexpr std::string_view restore_record_value = "State";
inline constexpr std::uint8_t restore_record_version = 1;

// No record when neither the key nor the value exists; a record that is not one, or fails the
// checks, is refused with its text.
Result<std::optional<SavedState>> cursor_restore_record_read(registry::Registry& registry);

// Stores the record whole, creating its key; a failure leaves the earlier record.
Result<void> cursor_restore_record_write(registry::Registry& registry, SavedState const& record);

// Deletes the record's key with everything under it; a missing key counts as deleted.
Result<void> cursor_restore_record_delete(registry::Registry& registry);

}
