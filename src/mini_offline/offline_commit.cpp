#include "mini_offline/offline_commit.h"

#include "mini_offline/folder_rename.h"
#include "mini_offline/offline_index.h"
#include "mini_offline/store_layout.h"

#include <algorithm>

namespace kavrion::mini_offline {

namespace {

    constexpr std::string_view replace_failed_text = "无法替换旧的离线副本";
    constexpr std::string_view move_failed_text = "无法保存离线副本";

    // Moves the staged copy into the copy's folder, the previous copy held aside as ".old" meanwhile.
    Result<void> swap_in(StoreSystem const& system, std::filesystem::path const& root,
        std::filesystem::path const& staging, std::uint32_t id)
    {
        auto& files = *system.files;
        auto const folder = copy_folder(root, id);
        auto const old = old_copy_folder(root, id);
        (void)files.remove_tree(old); // left by an interrupted commit
        if (files.status(folder).exists() && rename_with_retry(system, folder, old))
            return Error(replace_failed_text);
        if (rename_with_retry(system, staging, folder)) {
            if (files.status(old).exists())
                (void)rename_with_retry(system, old, folder);
            return Error(move_failed_text);
        }
        return {};
    }

    void replace_entries(std::vector<OfflineEntry>& entries, OfflineEntry entry, EvictedIds const& evicted)
    {
        std::erase_if(entries,
            [&](auto const& stored) { return stored.id == entry.id || std::ranges::count(evicted, stored.id) > 0; });
        entries.insert(entries.begin(), std::move(entry));
    }

    // The index still describes the previous copy: the new one goes and the previous one comes back
    // in its place. A stop in between leaves only ".old", which the start-up repair moves back.
    void swap_back(StoreSystem const& system, std::filesystem::path const& root, std::uint32_t id)
    {
        auto& files = *system.files;
        (void)files.remove_tree(copy_folder(root, id));
        if (files.status(old_copy_folder(root, id)).exists())
            (void)rename_with_retry(system, old_copy_folder(root, id), copy_folder(root, id));
    }

    void delete_replaced_folders(
        files::Files& files, std::filesystem::path const& root, std::uint32_t id, EvictedIds const& evicted)
    {
        (void)files.remove_tree(old_copy_folder(root, id));
        for (auto const evicted_id : evicted)
            (void)files.remove_tree(copy_folder(root, evicted_id));
    }

}

Result<EvictedIds> commit_offline_copy(Offline& offline, std::filesystem::path const& root,
    std::filesystem::path const& staging, OfflineEntry entry, bool repair, tasks::ChangeCounter::Watcher const& cancel,
    std::optional<std::uint32_t> protected_lineup)
{
    auto locked = lock_offline_state(offline);
    if (!locked)
        return locked.error();
    auto& entries = locked.value()->entries;
    auto& files = *offline.system.files;
    auto const refuse = [&](std::string text) -> Result<EvictedIds> {
        (void)files.remove_tree(staging);
        return Error(std::move(text));
    };

    if (cancel.completed())
        return refuse(std::string(save_cancelled_text));
    auto const stored = std::ranges::find(entries, entry.id, &OfflineEntry::id);
    if (stored != entries.end()) {
        entry.origin = std::max(entry.origin, stored->origin);
    } else if (repair) {
        (void)files.remove_tree(staging);
        return EvictedIds {};
    }
    auto evicted = plan_evictions(entries, entry, protected_lineup);
    if (!evicted)
        return refuse(evicted.error().text());
    auto const id = entry.id;
    if (auto swapped = swap_in(offline.system, root, staging, id); !swapped)
        return refuse(swapped.error().text());

    auto previous = entries;
    replace_entries(entries, std::move(entry), *evicted);
    // The index names the new copy before the previous one and the evicted ones go, so that a stop
    // in between never leaves an index whose copy is gone. An index that cannot be written keeps
    // describing the store as it was, so the store goes back to that.
    if (auto saved = save_offline_index(offline, entries); !saved) {
        entries = std::move(previous);
        swap_back(offline.system, root, id);
        return saved.error();
    }
    delete_replaced_folders(files, root, id, *evicted);
    return evicted;
}

}
