#pragma once

// The pointer settings as registry values of the current user: each read as a `Value` and written
// back with its own type.

#include "common/result.h"
#include "platform/registry/registry.h"
#include "records/registry_value.h"

#include <cstddef>
#include <string_view>

namespace kavrion::cursor_skins {

using records::cursor_skins::Value;

inline constexpr std::string_view cursor_settings_key = "Control Panel\\Cursors";
inline constexpr std::string_view schemes_key = "Control Panel\\Cursors\\Schemes";
inline constexpr std::string_view scheme_source_name = "Scheme Source";

// Stored data larger than this is not read, whatever its type.
inline constexpr std::size_t max_value_bytes = 65536;

inline constexpr std::string_view value_unreadable_text = "无法读取鼠标指针设置";
inline constexpr std::string_view value_unwritable_text = "无法修改鼠标指针设置";

// A missing key or value reads as Absent.
Result<Value> cursor_reg_read_value(registry::Registry& registry, std::string_view key, std::string_view name);

// Creates the key when it is missing; Absent deletes the value, and a value that is already
// missing counts as deleted.
Result<void> cursor_reg_write_value(
    registry::Registry& registry, std::string_view key, std::string_view name, Value const& value);

// The value a registry entry reads as, and the entry a value is written as (Absent, which is
// written by deleting the value, gives an empty entry of type 0).
Value cursor_value_from_raw(registry::RawValue const& raw);
registry::RawValue cursor_value_to_raw(Value const& value);

// The names a restore record may hold: the default value's empty name, the pointer roles and
// "Scheme Source", byte for byte.
bool cursor_is_record_value_name(std::string_view name);

}
