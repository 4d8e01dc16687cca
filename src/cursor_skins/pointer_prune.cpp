/*
 * Removes pack folders under the pointer root that no pointer registry value points into. It first
 * reads every role's value from the settings key and gives up on any read failure. It then sweeps
 * the root; for each entry, the callback answers true when that entry is to be deleted.
 */
#include "cursor_skins/pointer_prune.h"

#include "cursor_skins/cursor_paths.h"
#include "cursor_skins/cursor_registry.h"
#include "cursor_skins/cursor_roles.h"
#include "cursor_skins/pointer_folders.h"
#include "platform/files/folder_sweep.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kavrion::cursor_skins {

namespace {

    // The normal forms of the pointer values' paths; none when a value cannot be read.
    std::optional<std::vector<std::string>> paths_in_use(registry::Registry& registry)
    {
        std::vector<std::string> paths;
        for (auto const role : pointer_role_names) {
            auto const value = cursor_reg_read_value(registry, cursor_settings_key, role);
            if (!value)
                return std::nullopt;
            // Values that are not text are skipped, so they keep no folder alive.
            if (auto const* text = cursor_value_text(*value))
                paths.push_back(cursor_path_normalize(*text));
        }
        return paths;
    }

}

void cursor_dirs_prune_unused(files::Files& files, registry::Registry& registry, std::filesystem::path const& data_dir,
    std::optional<std::filesystem::path> const& keep)
{
    auto const in_use = paths_in_use(registry);
    if (!in_use)
        return;
    auto const root = cursor_pointer_root(data_dir);
    files::sweep_folder(files, root, [&](std::string const& name, files::EntryStatus const& status) {
        auto const folder = root / name;
        if (status.kind != files::EntryKind::Folder || (keep && folder == *keep))
            return false;
        // The separator ends the prefix, so a folder named "a" does not claim paths inside "ab".
        // Both sides are normalised the same way.
        auto const prefix = cursor_path_normalize(folder.string()) + pointer_path_separator;
        return std::ranges::none_of(*in_use, [&](std::string const& path) { return path.starts_with(prefix); });
    });
}

}
