/*
 * Puts back the user's value from the restore record for each value the program still owns. It
 * then removes the scheme entry and the record, and reloads the desktop only if something was
 * written back.
 */
#include "cursor_skins/scheme_restore.h"

#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/restore_record.h"
#include "cursor_skins/scheme_ownership.h"

#include <string>
#include <vector>

namespace kavrion::cursor_skins {

Result<RestoreOutcome> cursor_scheme_restore(registry::Registry& registry, PointerReload const& reload)
{
    auto const read = cursor_restore_record_read(registry);
    if (!read)
        return read.error();
    if (!*read)
        return RestoreOutcome::NothingToRestore;
    auto const& record = **read;
    std::vector<std::string> names;
    for (auto const& [name, value] : record.written)
        names.push_back(name);
    auto const current = cursor_read_current_values(registry, names);
    if (!current)
        return current.error();

    bool written_back = false;
    for (auto const& name : names) {
        if (!cursor_is_managed_value(record, *current, name))
            continue;
        // The record's checks guarantee a backup for each written name.
        if (auto const set = cursor_reg_write_value(registry, cursor_settings_key, name, record.backup.at(name)); !set)
            return set.error();
        written_back = true;
    }
    (void)registry.delete_value(registry::Hive::CurrentUser, schemes_key, record.scheme);
    if (auto const deleted = cursor_restore_record_delete(registry); !deleted)
        return deleted.error();
    // A desktop left showing the program's pointers is told, not taken for a restored one.
    if (written_back && reload() != pointer_theme::Selection::Taken)
        return RestoreOutcome::NotRefreshed;
    // Also reached when no value was still the program's, in which case there is no reload.
    return RestoreOutcome::Restored;
}

}
