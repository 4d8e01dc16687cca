/*
 * Decides from the restore record which pointer values still belong to the program. Current values
 * are read once per name and then compared with what the record wrote. Text paths are compared in
 * their normal form, so a plain string and an expandable string naming the same file count as
 * equal.
 */
#include "cursor_skins/scheme_ownership.h"

#include "cursor_skins/cursor_paths.h"
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/cursor_roles.h"

#include <algorithm>
#include <optional>

namespace kavrion::cursor_skins {

namespace {

    bool same_value(Value const& a, Value const& b)
    {
        auto const* a_text = cursor_value_text(a);
        auto const* b_text = cursor_value_text(b);
        if (a_text && b_text)
            return cursor_path_normalize(*a_text) == cursor_path_normalize(*b_text);
        return a == b;
    }

}

Result<ValueMap> cursor_read_current_values(registry::Registry& registry, std::span<std::string const> names)
{
    ValueMap values;
    for (auto const& name : names) {
        // Duplicate names, which callers pass when a pack and the record share values, are read
        // only once.
        if (values.contains(name))
            continue;
        auto value = cursor_reg_read_value(registry, cursor_settings_key, name);
        // The first failed read ends the whole read.
        if (!value)
            return value.error();
        values.emplace(name, std::move(*value));
    }
    return values;
}

bool cursor_value_matches_written(SavedState const& record, ValueMap const& current, std::string_view name)
{
    auto const key = std::string(name);
    auto const now = current.find(key);
    auto const written = record.written.find(key);
    return now != current.end() && written != record.written.end() && same_value(now->second, written->second);
}

bool cursor_is_managed_value(SavedState const& record, ValueMap const& current, std::string_view name)
{
    auto const now = current.find(std::string(name));
    if (now == current.end())
        return false;
    if (name == scheme_source_name)
        return cursor_value_matches_written(record, current, name) && cursor_value_matches_written(record, current, "");
    if (cursor_is_role_name(name))
        return cursor_value_matches_written(record, current, name)
            || cursor_path_in_folder(cursor_parent_folder(record.dir), now->second);
    return cursor_value_matches_written(record, current, name);
}

}
