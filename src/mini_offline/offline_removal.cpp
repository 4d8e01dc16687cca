/*
 * Changes the store's lists under its lock and deletes copy folders. Removal and unfavouriting
 * hold the lock for the whole change and write the index before releasing it. Clearing and queue
 * cancelling take ids under a short hold, then raise the shared cancel signal so a running
 * download stops. None of these send events; callers pass the resulting Removal to
 * emit_removal_events.
 */
#include "mini_offline/offline_removal.h"

#include "mini_offline/offline_events.h"
#include "mini_offline/offline_index.h"
#include "mini_offline/store_layout.h"

#include <algorithm>

namespace kavrion::mini_offline {

namespace {

    using records::offline::OfflineEventState;

    bool contains(std::vector<std::uint32_t> const& ids, std::uint32_t id)
    {
        return std::ranges::find(ids, id) != ids.end();
    }

    // Collects the ids in queue order and empties the queue; a lineup queued twice appears twice.
    std::vector<std::uint32_t> drain_queue(std::deque<SaveRequest>& queue)
    {
        std::vector<std::uint32_t> ids;
        for (auto const& request : queue)
            ids.push_back(request.lineup_id);
        queue.clear();
        return ids;
    }

}

Result<Removal> remove_offline_entries(Offline& offline, std::vector<std::uint32_t> const& ids)
{
    if (!offline.root)
        return Error(folder_unavailable_text);
    auto guard = lock_offline_state(offline);
    if (!guard)
        return guard.error();
    auto& lists = **guard;
    Removal removal;
    // The ids are gathered before the erase, so dequeued keeps queue order.
    for (auto const& request : lists.queue) {
        if (contains(ids, request.lineup_id))
            removal.dequeued.push_back(request.lineup_id);
    }
    std::erase_if(lists.queue, [&](SaveRequest const& request) { return contains(ids, request.lineup_id); });
    // The worker takes its request before it first reports progress: a removal in between must stop
    // it too, or it stores the lineup just removed.
    if ((lists.active && contains(ids, lists.active->lineup_id))
        || (lists.current && contains(ids, lists.current->lineup_id)))
        offline.cancel.raise();
    // Matched entries are listed in entries order and erased from memory before their folders are
    // deleted.
    for (auto const& entry : lists.entries) {
        if (contains(ids, entry.id))
            removal.removed.push_back(entry.id);
    }
    std::erase_if(lists.entries, [&](OfflineEntry const& entry) { return contains(ids, entry.id); });
    // Failures to delete a folder are ignored; the entry is already gone from memory, so the index
    // no longer lists that folder.
    for (auto const id : removal.removed)
        (void)offline.system.files->remove_tree(copy_folder(*offline.root, id));
    // The index is written only when an entry went; a request that only left the queue changes
    // nothing on disk. A failed write answers its error with the lists already changed.
    if (!removal.removed.empty()) {
        if (auto saved = save_offline_index(offline, lists.entries); !saved)
            return saved.error();
    }
    return removal;
}

Result<std::optional<OfflineEventState>> unfavorite_offline_entry(
    Offline& offline, std::uint32_t lineup_id, std::optional<std::uint32_t> card_lineup)
{
    if (!offline.root)
        return Error(folder_unavailable_text);
    auto guard = lock_offline_state(offline);
    if (!guard)
        return guard.error();
    auto& lists = **guard;
    // An item matches only when it has this id and the Favorite origin, so Manual and Card items
    // with the same id are left alone.
    auto const is_favorite = [lineup_id](auto const& item, std::uint32_t id) {
        return id == lineup_id && item.origin == Origin::Favorite;
    };
    std::optional<OfflineEventState> state;
    auto const waiting = std::ranges::find_if(
        lists.queue, [&](SaveRequest const& request) { return is_favorite(request, request.lineup_id); });
    // Only the first waiting favourite request of the lineup is taken out.
    if (waiting != lists.queue.end()) {
        lists.queue.erase(waiting);
        state = OfflineEventState::Cancelled;
    }
    // The running download is cancelled only when it is this lineup's favourite request.
    if (lists.current && is_favorite(*lists.current, lists.current->lineup_id))
        offline.cancel.raise();
    auto const stored
        = std::ranges::find_if(lists.entries, [&](OfflineEntry const& entry) { return is_favorite(entry, entry.id); });
    // With no favourite copy stored, the answer is Cancelled when a request was taken out, or none
    // otherwise, and no index is written.
    if (stored == lists.entries.end())
        return state;
    // When the open card shows this lineup, the copy stays and becomes a card copy, reported as
    // ready. Otherwise the entry and its folder go.
    if (card_lineup == lineup_id) {
        stored->origin = Origin::Card;
        state = OfflineEventState::Ready;
    } else {
        lists.entries.erase(stored);
        (void)offline.system.files->remove_tree(copy_folder(*offline.root, lineup_id));
        state = OfflineEventState::Removed;
    }
    if (auto saved = save_offline_index(offline, lists.entries); !saved)
        return saved.error();
    return state;
}

Result<Removal> clear_offline_store(Offline& offline)
{
    std::vector<std::uint32_t> dequeued;
    std::vector<std::uint32_t> stored;
    {
        auto guard = lock_offline_state(offline);
        if (!guard)
            return guard.error();
        // The ids are gathered under one hold of the lock and removed under a second one, with the
        // cancel raised in between.
        dequeued = drain_queue((*guard)->queue);
        for (auto const& entry : (*guard)->entries)
            stored.push_back(entry.id);
    }
    // Raised even when nothing is running.
    offline.cancel.raise();
    auto removal = remove_offline_entries(offline, stored);
    if (!removal)
        return removal;
    // remove_offline_entries found the queue already drained, so its dequeued list is replaced by
    // the ids drained here.
    removal->dequeued = std::move(dequeued);
    return removal;
}

Result<std::vector<std::uint32_t>> cancel_offline_queue(Offline& offline)
{
    std::vector<std::uint32_t> dequeued;
    {
        auto guard = lock_offline_state(offline);
        if (!guard)
            return guard.error();
        dequeued = drain_queue((*guard)->queue);
    }
    // Raised after the lock is released. No root is checked, so this works without a folder.
    offline.cancel.raise();
    return dequeued;
}

std::optional<OfflineEntry> find_offline_entry(Offline& offline, std::uint32_t lineup_id)
{
    // Locks directly instead of through lock_offline_state, so a poisoned lock gives nothing
    // rather than an error.
    auto lists = offline.lists.lock();
    if (!lists)
        return std::nullopt;
    auto const& entries = (*lists)->entries;
    auto const found = std::ranges::find(entries, lineup_id, &OfflineEntry::id);
    return found == entries.end() ? std::nullopt : std::optional(*found);
}

void emit_removal_events(shell::App& app, Removal const& removal)
{
    // A lineup both dequeued and removed gets only "removed". For example, dequeued {4,5} and
    // removed {5,6} send cancelled 4, then removed 5 and removed 6.
    for (auto const id : removal.dequeued) {
        if (!contains(removal.removed, id))
            emit_offline_event(app, id, OfflineEventState::Cancelled);
    }
    for (auto const id : removal.removed)
        emit_offline_event(app, id, OfflineEventState::Removed);
}

}
