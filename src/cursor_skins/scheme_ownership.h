#pragma once

// Whether a pointer setting is still the one the program wrote, by the restore record.

#include "common/result.h"
#include "platform/registry/registry.h"
#include "records/cursor_records.h"

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace kavrion::cursor_skins {

using records::cursor_skins::SavedState;
using records::cursor_skins::Value;
using ValueMap = std::map<std::string, Value>;

// The values under the pointer settings key, each distinct name read once; a missing one is Absent.
Result<ValueMap> cursor_read_current_values(registry::Registry& registry, std::span<std::string const> names);

// The name is both in `current` and in what the record wrote, with an equal value: texts (of either
// kind) by their normal forms, other values by kind and content.
bool cursor_value_matches_written(SavedState const& record, ValueMap const& current, std::string_view name);

// "Scheme Source" only together with the default value; a pointer role also when its text names a
// file anywhere under the parent of the record's folder (any pack folder of the program); a name
// `current` lacks never.
bool cursor_is_managed_value(SavedState const& record, ValueMap const& current, std::string_view name);

}
