/*
 * Makes an installed pack the current user's pointer scheme while keeping everything needed to
 * undo it. It reads the existing restore record and the current values, works out what the user
 * had before, and saves a new record. It then writes the pack's values along with any leftovers of
 * the previous pack that the program still owns. The reload follows; a write failure or a theme
 * that cannot be written is rolled back through put_back. Registering the scheme comes last, and
 * its failures are ignored.
 */
#include "cursor_skins/scheme_apply.h"

#include "common/url_encoding.h"
#include "cursor_skins/cursor_paths.h"
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/cursor_roles.h"
#include "cursor_skins/pointer_folders.h"
#include "cursor_skins/restore_record.h"
#include "cursor_skins/scheme_ownership.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kavrion::cursor_skins {

namespace {

    constexpr registry::Hive user = registry::Hive::CurrentUser;
    constexpr std::uint32_t scheme_source_written = 1;
    constexpr std::string_view scheme_prefix = "Kavrion · ";
    constexpr std::string_view scheme_language = "zh-CN";
    constexpr char scheme_field_separator = ',';
    constexpr std::string_view folder_invalid_text = "指针文件夹路径无效";
    constexpr std::string_view rolled_back_suffix = "，已撤回本次修改";

    ValueMap pack_values(
        records::cursor_skins::PackDef const& pack, std::string const& folder, std::string const& scheme)
    {
        // Role values join the folder and the file; the default value holds the scheme's display
        // name, and Scheme Source is set to 1.
        ValueMap values;
        for (auto const& role : pack.roles)
            values[role.role] = { Value::Sz { folder + pointer_path_separator + role.file } };
        values[""] = { Value::Sz { scheme } };
        values[std::string(scheme_source_name)] = { Value::Dword { scheme_source_written } };
        return values;
    }

    // What the user had: carried from the record while the program still owns the value; a pointer
    // already in one of the program's pack folders was never the user's.
    Value backup_value(std::optional<SavedState> const& record, ValueMap const& current, std::string const& name,
        std::optional<std::string_view> pointer_root)
    {
        // While the program still owns a value, the record's backup stays the user's, not the
        // contents the program wrote.
        if (record && cursor_is_managed_value(*record, current, name)) {
            if (auto const kept = record->backup.find(name); kept != record->backup.end())
                return kept->second;
        }
        auto const& now = current.at(name);
        // A role already pointing into a pack folder holds none of the user's contents, so it is
        // backed up as absent.
        if (cursor_is_role_name(name) && cursor_path_in_folder(pointer_root, now))
            return { Value::Absent {} };
        return now;
    }

    std::string scheme_paths(ValueMap const& values)
    {
        std::string joined;
        // Fields follow the order of pointer_role_names, one per role, separated by commas; a
        // missing or non-string role leaves its field empty, so roles a and c with b missing give
        // "a,,c".
        for (auto const role : pointer_role_names) {
            if (role != pointer_role_names.front())
                joined.push_back(scheme_field_separator);
            auto const found = values.find(std::string(role));
            if (found == values.end())
                continue;
            if (auto const* sz = std::get_if<Value::Sz>(&found->second.content))
                joined += sz->text;
        }
        return joined;
    }

    // Every value written gets its earlier contents back, the earlier record with them, and the
    // desktop takes the pointers up again.
    void put_back(registry::Registry& registry, std::vector<std::string> const& written, ValueMap const& current,
        std::optional<SavedState> const& record, PointerReload const& reload)
    {
        for (auto const& name : written)
            (void)cursor_reg_write_value(registry, cursor_settings_key, name, current.at(name));
        if (record)
            (void)cursor_restore_record_write(registry, *record);
        else
            (void)cursor_restore_record_delete(registry);
        (void)reload();
    }

}

Result<bool> cursor_scheme_apply(registry::Registry& registry, records::cursor_skins::PackDef const& pack,
    std::filesystem::path const& folder, PointerReload const& reload)
{
    auto const folder_text = folder.string();
    if (!url_detail::is_valid_utf8(folder_text))
        return Error(folder_invalid_text);
    // The display name is the prefix plus the zh-CN name, or the pack id when the pack has no such
    // name.
    auto const name = pack.names.find(std::string(scheme_language));
    auto const scheme = std::string(scheme_prefix) + (name != pack.names.end() ? name->second : pack.id);
    auto const values = pack_values(pack, folder_text, scheme);

    auto const read = cursor_restore_record_read(registry);
    if (!read)
        return read.error();
    auto const& record = *read;
    std::vector<std::string> names;
    for (auto const& [value_name, value] : values)
        names.push_back(value_name);
    // Names the previous pack wrote are read too, since they may need restoring even when this
    // pack does not set them.
    if (record) {
        for (auto const& [value_name, value] : record->written)
            names.push_back(value_name);
    }
    auto const current = cursor_read_current_values(registry, names);
    if (!current)
        return current.error();

    auto const pointer_root = cursor_parent_folder(folder_text);
    ValueMap backup;
    for (auto const& [value_name, value] : *current)
        backup[value_name] = backup_value(record, *current, value_name, pointer_root);
    ValueMap to_write = values;
    if (record) {
        for (auto const& [value_name, value] : record->written) {
            // A value that the previous pack wrote, that this pack does not set and that the
            // program still owns gets the user's backup back, so switching packs leaves no stray
            // pointer.
            if (!values.contains(value_name) && cursor_is_managed_value(*record, *current, value_name))
                to_write[value_name] = backup.at(value_name);
        }
    }

    // The record, holding this pack's values as written, is saved before any pointer value
    // changes, so an interruption after this point can still be undone by a restore.
    if (auto const saved = cursor_restore_record_write(
            registry, { restore_record_version, pack.id, folder_text, scheme, backup, values });
        !saved)
        return saved.error();
    std::vector<std::string> written;
    for (auto const& [value_name, value] : to_write) {
        if (auto const set = cursor_reg_write_value(registry, cursor_settings_key, value_name, value); !set) {
            put_back(registry, written, *current, record, reload);
            return Error(set.error().text() + std::string(rolled_back_suffix));
        }
        written.push_back(value_name);
    }
    // Before the scheme is registered, so that pointers the desktop cannot be given change nothing.
    auto const reloaded = reload();
    if (reloaded == pointer_theme::Selection::NotWritten) {
        put_back(registry, written, *current, record, reload);
        return Error(pointer_files_not_written_text);
    }

    // The previous pack's scheme entry is removed only when its name differs; with the same name
    // the new entry replaces it.
    if (record && record->scheme != scheme)
        (void)registry.delete_value(user, schemes_key, record->scheme);
    // Scheme entries are comma-separated paths, so a folder containing a comma cannot be
    // registered and the scheme is left unregistered.
    if (folder_text.find(scheme_field_separator) == std::string::npos)
        (void)cursor_reg_write_value(registry, schemes_key, scheme, { Value::ExpandSz { scheme_paths(values) } });
    // False covers a missing theme and any selection other than Taken; the values and the record
    // stay in place.
    return reloaded == pointer_theme::Selection::Taken;
}

}
