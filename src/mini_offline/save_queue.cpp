/*
 * Handles requests for offline copies under the store's lock. A request whose lineup has an intact
 * stored copy, and is not a repair, only raises that entry's origin and is answered "ready". Any
 * other request becomes a queued one: it is checked against the pinned limit and then merged or
 * placed. The announcing counter goes up while the lock is held and comes down only after the
 * "queued" event, and the save worker takes nothing while it is above zero. Status snapshots read
 * the lists even through a poisoned lock.
 */
#include "mini_offline/save_queue.h"

#include "mini_offline/copy_check.h"
#include "mini_offline/offline_events.h"
#include "mini_offline/offline_index.h"
#include "mini_offline/store_limits.h"

#include <algorithm>

namespace kavrion::mini_offline {

namespace {

    using records::offline::OfflineEventState;
    using records::offline::OfflineStatus;

    auto entry_with_id(std::vector<OfflineEntry>& entries, std::uint32_t lineup_id)
    {
        // Returns entries.end() when no entry has this id.
        return std::ranges::find(entries, lineup_id, &OfflineEntry::id);
    }

    std::size_t pinned_count(std::vector<OfflineEntry> const& entries)
    {
        return static_cast<std::size_t>(
            std::ranges::count_if(entries, [](auto const& entry) { return is_pinned(entry.origin); }));
    }

    // Merged with a waiting request of the same lineup, or joined at the front (card) or the back.
    Result<void> place_request(std::deque<SaveRequest>& queue, SaveRequest const& request)
    {
        // Card requests always go to the front and are never refused for a full queue. Only a new
        // pinned request can hit waiting_request_limit.
        bool const card = request.origin == Origin::Card;
        auto const waiting = std::ranges::find(queue, request.lineup_id, &SaveRequest::lineup_id);
        if (waiting != queue.end()) {
            // Example: a waiting pinned request for lineup 7 without repair, then a card request
            // for 7 with repair, gives one request for 7 at the front, with the higher origin and
            // repair set.
            SaveRequest const merged { request.lineup_id, std::max(request.origin, waiting->origin),
                request.repair || waiting->repair };
            if (card) {
                queue.erase(waiting);
                queue.push_front(merged);
            } else {
                *waiting = merged;
            }
            return {};
        }
        if (card) {
            queue.push_front(request);
            return {};
        }
        if (queue.size() >= waiting_request_limit)
            return Error(queue_full_text);
        queue.push_back(request);
        return {};
    }

    // The stored copy is intact and not to be repaired: only its origin may rise. The entry as it now
    // stands, or nothing when the request has to be queued (with what it learnt from the entry).
    Result<std::optional<OfflineEntry>> settle_with_stored_copy(
        Offline const& offline, std::vector<OfflineEntry>& entries, SaveRequest& request)
    {
        auto const found = entry_with_id(entries, request.lineup_id);
        if (found == entries.end())
            return std::optional<OfflineEntry>();
        // A broken copy, or one marked for repair, turns the request into a repair that keeps the
        // higher of the two origins, so downloading again never lowers a pinned copy to card.
        if (request.repair || !offline_copy_intact(*offline.system.files, *offline.root, *found)) {
            request.origin = std::max(request.origin, found->origin);
            request.repair = true;
            return std::optional<OfflineEntry>();
        }
        // The position is taken from the iterator because raise_entry_origin works by index.
        auto const raised
            = raise_entry_origin(entries, static_cast<std::size_t>(found - entries.begin()), request.origin);
        if (!raised)
            return raised.error();
        // The index is written only when the origin actually changed.
        if (*raised) {
            if (auto saved = save_offline_index(offline, entries); !saved)
                return saved.error();
        }
        return std::optional(*found);
    }

}

OfflineStatus offline_status_snapshot(Offline& offline)
{
    auto lists = offline.lists.lock_even_if_poisoned();
    OfflineStatus status { .available = offline.root.has_value(), .entries = lists->entries };
    for (auto const& request : lists->queue)
        status.queue.push_back(request.lineup_id);
    status.active = lists->active;
    // The total counts stored entries only, not the download in progress.
    status.total_bytes = stored_bytes(lists->entries);
    return status;
}

Result<void> enqueue_offline_save(Offline& offline, shell::App& app, SaveRequest request)
{
    if (!offline.root)
        return Error(folder_unavailable_text);
    std::optional<OfflineEntry> ready;
    {
        auto guard = lock_offline_state(offline);
        if (!guard)
            return guard.error();
        auto& lists = **guard;
        auto settled = settle_with_stored_copy(offline, lists.entries, request);
        if (!settled)
            return settled.error();
        ready = std::move(*settled);
        if (!ready) {
            // The capacity check comes before placement, so a refused request leaves the queue
            // untouched.
            if (auto room = check_pinned_capacity(lists.entries, request); !room)
                return room;
            if (auto placed = place_request(lists.queue, request); !placed)
                return placed;
            // Raised inside the lock so the worker cannot take the request before its "queued"
            // event is sent.
            ++lists.announcing;
        }
    }
    if (ready) {
        emit_offline_event(app, request.lineup_id, OfflineEventState::Ready, std::nullopt, std::nullopt, ready);
        return {};
    }
    emit_offline_event(app, request.lineup_id, OfflineEventState::Queued);
    // Lowered after the event and before the wake, so the woken worker is free to take the
    // request.
    if (auto guard = lock_offline_state(offline))
        --(*guard)->announcing;
    offline.wake.raise();
    return {};
}

Result<void> ensure_card_offline_copy(Offline& offline, shell::App& app, std::uint32_t lineup_id)
{
    if (offline.root) {
        // When the lock cannot be taken this falls through to enqueue_offline_save, which returns
        // the unavailable error.
        if (auto lists = offline.lists.lock()) {
            auto const& entries = (*lists)->entries;
            auto const found = std::ranges::find(entries, lineup_id, &OfflineEntry::id);
            if (found != entries.end() && offline_copy_intact(*offline.system.files, *offline.root, *found))
                return {};
        }
    }
    return enqueue_offline_save(offline, app, { lineup_id, Origin::Card, false });
}

Result<void> check_pinned_capacity(std::vector<OfflineEntry> const& entries, SaveRequest const& request)
{
    if (!is_pinned(request.origin))
        return {};
    std::size_t others = 0;
    std::uint64_t other_bytes = 0;
    for (auto const& entry : entries) {
        // The request's own lineup is skipped. Re-pinning a copy that is already pinned therefore
        // does not count against itself.
        if (!is_pinned(entry.origin) || entry.id == request.lineup_id)
            continue;
        ++others;
        other_bytes += entry.bytes;
    }
    // Example: with pinned_copy_limit other pinned copies already stored, one more pinned lineup
    // is refused. The byte check refuses once the others reach the store limit exactly.
    if (others >= pinned_copy_limit)
        return Error(pinned_limit_text());
    if (other_bytes >= records::offline::store_limit_bytes)
        return Error(store_full_text);
    return {};
}

Result<bool> raise_entry_origin(std::vector<OfflineEntry>& entries, std::size_t position, Origin origin)
{
    auto& entry = entries[position];
    if (origin <= entry.origin)
        return false;
    // A copy that is already pinned can move to a higher pinned origin without a limit check. A
    // card copy is refused once the pinned count reaches the limit.
    if (!is_pinned(entry.origin) && pinned_count(entries) >= pinned_copy_limit)
        return Error(pinned_limit_text());
    entry.origin = origin;
    return true;
}

}
