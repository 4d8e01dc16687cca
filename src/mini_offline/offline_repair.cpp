#include "mini_offline/offline_repair.h"

#include "mini_offline/copy_check.h"
#include "mini_offline/folder_rename.h"
#include "mini_offline/offline_index.h"
#include "mini_offline/store_layout.h"
#include "platform/files/folder_sweep.h"
#include "platform/files/stale_temporaries.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kavrion::mini_offline {

namespace {

    using Ids = std::vector<std::uint32_t>;

    // What may stay in the folder after the repair: the indexed copies and the running download.
    struct KeepSet {
        std::set<std::string, std::less<>> ids;
        std::optional<std::string> active;
    };

    bool has_old_copy(Offline const& offline, std::uint32_t id)
    {
        return offline.system.files->status(old_copy_folder(*offline.root, id)).kind == files::EntryKind::Folder;
    }

    void put_old_copy_back(Offline const& offline, std::uint32_t id)
    {
        (void)rename_with_retry(offline.system, old_copy_folder(*offline.root, id), copy_folder(*offline.root, id));
    }

    // A commit stopped after it moved the copy aside leaves the previous copy as the only one.
    void restore_moved_copies(Offline const& offline, std::vector<OfflineEntry> const& entries)
    {
        for (auto const& entry : entries) {
            auto const folder = offline.system.files->status(copy_folder(*offline.root, entry.id));
            if (!folder.exists() && has_old_copy(offline, entry.id))
                put_old_copy_back(offline, entry.id);
        }
    }

    // A commit stopped after it moved a new copy in, before its index was written, leaves an index
    // that describes the previous copy, still whole beside it: that copy is put back rather than
    // losing the lineup.
    bool copy_intact_or_restored(Offline const& offline, OfflineEntry const& entry)
    {
        auto& files = *offline.system.files;
        if (offline_copy_intact(files, *offline.root, entry))
            return true;
        if (!has_old_copy(offline, entry.id))
            return false;
        (void)files.remove_tree(copy_folder(*offline.root, entry.id));
        put_old_copy_back(offline, entry.id);
        return offline_copy_intact(files, *offline.root, entry);
    }

    Ids broken_copies(Offline const& offline, std::vector<OfflineEntry> const& entries)
    {
        Ids broken;
        for (auto const& entry : entries) {
            if (!copy_intact_or_restored(offline, entry))
                broken.push_back(entry.id);
        }
        return broken;
    }

    // Under the lock: drops the broken entries, writes the index when it dropped any, deletes the
    // temporary indexes no writer holds any more, and notes what the sweep keeps.
    std::optional<KeepSet> settle_entries(Offline& offline, Ids const& broken)
    {
        auto locked = lock_offline_state(offline);
        if (!locked)
            return std::nullopt;
        auto& lists = *locked.value();
        if (!broken.empty()) {
            std::erase_if(lists.entries, [&](auto const& entry) { return std::ranges::count(broken, entry.id) > 0; });
            (void)save_offline_index(offline, lists.entries);
        }
        files::remove_stale_temporaries_of(*offline.system.files, index_path(*offline.root), files::FolderOwner::Program);
        KeepSet keep;
        for (auto const& entry : lists.entries)
            keep.ids.insert(std::to_string(entry.id));
        if (lists.active)
            keep.active = std::to_string(lists.active->lineup_id);
        return keep;
    }

    bool is_kept(std::string_view name, KeepSet const& keep)
    {
        if (name == index_file_name || files::is_temporary_of(name, index_file_name))
            return true;
        if (keep.ids.contains(name) || (keep.active && name_base(name) == *keep.active))
            return true;
        return !is_copy_folder_name(name);
    }

    void sweep_unindexed(Offline const& offline, KeepSet const& keep)
    {
        files::sweep_folder(*offline.system.files, *offline.root,
            [&](std::string const& name, files::EntryStatus const&) { return !is_kept(name, keep); });
    }

}

void reconcile_offline_folders(Offline& offline)
{
    if (!offline.root)
        return;
    std::vector<OfflineEntry> entries;
    {
        auto locked = lock_offline_state(offline);
        if (!locked)
            return;
        entries = locked.value()->entries;
    }
    restore_moved_copies(offline, entries);
    auto const broken = broken_copies(offline, entries);
    auto const keep = settle_entries(offline, broken);
    if (keep && offline.index_trusted)
        sweep_unindexed(offline, *keep);
}

}
