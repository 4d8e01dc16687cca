#pragma once

#include "mini_offline/offline_state.h"
#include "records/offline_records.h"

#include <cstdint>
#include <vector>

namespace kavrion::mini_offline {

struct ReconcilePlan {
    std::vector<std::uint32_t> remove; // withdrawn lineups, and outdated card copies
    std::vector<SaveRequest> requeue; // outdated pinned copies, to download again
    bool operator==(ReconcilePlan const&) const = default;
};

// Compares the stored copies with the published lineups. A lineup missing from the list has been
// withdrawn; one whose non-empty published date differs from the stored one, byte for byte, is
// outdated. Of an id listed twice the later item counts.
ReconcilePlan plan_offline_reconcile(
    std::vector<OfflineEntry> const& entries, std::vector<records::offline::Published> const& published);

}
