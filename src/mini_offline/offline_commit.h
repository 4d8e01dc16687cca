#pragma once

#include "common/result.h"
#include "mini_offline/offline_state.h"
#include "tasks/change_counter.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace kavrion::mini_offline {

inline constexpr std::string_view save_cancelled_text = "离线保存已取消";

using EvictedIds = std::vector<std::uint32_t>;

// Which card copies leave so that a new copy fits: oldest opened first, never the protected lineup,
// while the store is above its size or its card copies are more than allowed. Refuses a pinned copy
// beyond the pinned limit, and a copy that still does not fit once every card copy would be gone
// (then nothing is evicted).
Result<EvictedIds> plan_evictions(
    std::vector<OfflineEntry> const& entries, OfflineEntry const& entry, std::optional<std::uint32_t> protected_lineup);

// Moves the staged copy of entry into the store under the lock, evicting card copies as planned, and
// writes the index; answers the evicted lineup ids, in eviction order. A refusal deletes the staging
// folder, except when the lock is poisoned. When the index cannot be written the store, on disk and
// in memory, is put back as it was: the previous copy in its folder, the evicted copies kept, and the
// new copy gone. A repair whose lineup is no longer stored stores nothing and answers no ids.
Result<EvictedIds> commit_offline_copy(Offline& offline, std::filesystem::path const& root,
    std::filesystem::path const& staging, OfflineEntry entry, bool repair, tasks::ChangeCounter::Watcher const& cancel,
    std::optional<std::uint32_t> protected_lineup);

}
