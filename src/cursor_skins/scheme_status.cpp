/*
 * Reports the pointer size, the applied pack and whether that pack is still fully in place.
 * Ownership of role values is counted against the restore record. With no owned role, the status
 * carries only whether the current pointers are a Windows colour style; otherwise it tells whether
 * the user's backed-up pointers were one.
 */
#include "cursor_skins/scheme_status.h"

#include "cursor_skins/cursor_paths.h"
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/cursor_roles.h"
#include "cursor_skins/restore_record.h"
#include "cursor_skins/scheme_ownership.h"

#include <algorithm>
#include <vector>

namespace kavrion::cursor_skins {

namespace {

    constexpr std::string_view pointer_size_name = "CursorBaseSize";
    // Both in a normal form name a pointer of one of Windows' own colour styles.
    constexpr std::string_view windows_cursors_folder = "\\microsoft\\windows\\cursors\\";
    constexpr std::string_view colour_style_mark = "_eoa.";

    std::vector<Value> values_of(ValueMap const& map)
    {
        std::vector<Value> values;
        for (auto const& [name, value] : map)
            values.push_back(value);
        return values;
    }

}

bool cursor_is_windows_style_path(std::span<Value const> values)
{
    return std::ranges::any_of(values, [](Value const& value) {
        auto const* text = cursor_value_text(value);
        if (!text)
            return false;
        auto const normal = cursor_path_normalize(*text);
        return normal.find(windows_cursors_folder) != std::string::npos
            && normal.find(colour_style_mark) != std::string::npos;
    });
}

Result<CursorSkinStatus> cursor_skin_status_compute(registry::Registry& registry)
{
    CursorSkinStatus status;
    auto const size = cursor_reg_read_value(registry, cursor_settings_key, pointer_size_name);
    if (!size)
        return size.error();
    // A size of any other kind leaves the default in the status.
    if (auto const* dword = std::get_if<Value::Dword>(&size->content))
        status.pointer_size = dword->number;

    auto const read = cursor_restore_record_read(registry);
    // A record that cannot be read is treated as no record, so the status still reports instead of
    // failing.
    auto const* record = read && read->has_value() ? &**read : nullptr;
    std::vector<std::string> names(pointer_role_names.begin(), pointer_role_names.end());
    if (record) {
        for (auto const& [name, value] : record->written)
            names.push_back(name);
    }
    auto const current = cursor_read_current_values(registry, names);
    if (!current)
        return current.error();

    std::size_t roles = 0;
    std::size_t owned = 0;
    if (record) {
        for (auto const& [name, value] : record->written) {
            if (!cursor_is_role_name(name))
                continue;
            ++roles;
            owned += cursor_is_managed_value(*record, *current, name) ? 1 : 0;
        }
    }
    // Also reached without a record or with no roles written, so the pack stays unset.
    if (owned == 0) {
        status.windows_style = cursor_is_windows_style_path(values_of(*current));
        return status;
    }
    status.pack = record->pack;
    // Active only when every written role is owned and the scheme name still matches: with two of
    // three written roles owned, active is false and changed_outside is true.
    status.active = owned == roles && cursor_value_matches_written(*record, *current, "");
    status.changed_outside = !status.active;
    // Taken from the backup, so it reflects the pointers the user had before the pack.
    status.windows_style = cursor_is_windows_style_path(values_of(record->backup));
    return status;
}

}
