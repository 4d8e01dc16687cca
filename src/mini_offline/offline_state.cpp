/*
 * Supplies the store's default clock and retry pause, builds the store with the given entries and
 * an empty queue, no running download and no current request, and turns a poisoned lock into the
 * store's unavailable text.
 */
#include "mini_offline/offline_state.h"

#include <thread>

namespace kavrion::mini_offline {

std::uint64_t unix_milliseconds_now()
{
    auto const since_epoch = std::chrono::system_clock::now().time_since_epoch();
    auto const milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    // A system clock set before the epoch gives a negative count, which is clamped to 0.
    return milliseconds > 0 ? static_cast<std::uint64_t>(milliseconds) : 0;
}

void sleep_for_retry(std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); }

Offline::Offline(std::optional<std::filesystem::path> root_folder, std::vector<OfflineEntry> entries, bool trusted,
    StoreSystem store_system)
    : root(std::move(root_folder))
    , lists(OfflineLists { std::move(entries), {}, {}, {} })
    , index_trusted(trusted)
    , system(std::move(store_system))
{
}

Result<OfflineGuard> lock_offline_state(Offline& offline)
{
    // An empty guard means a previous holder left the lock poisoned.
    auto guard = offline.lists.lock();
    if (!guard)
        return Error(state_unavailable_text);
    return std::move(*guard);
}

}
