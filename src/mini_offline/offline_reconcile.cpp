/*
 * Builds a plan without touching the store. Stored ids absent from the published list are removed,
 * and outdated copies are requeued when pinned or removed otherwise.
 */
#include "mini_offline/offline_reconcile.h"

#include "mini_offline/store_limits.h"

#include <string_view>
#include <unordered_map>

namespace kavrion::mini_offline {

ReconcilePlan plan_offline_reconcile(
    std::vector<OfflineEntry> const& entries, std::vector<records::offline::Published> const& published)
{
    std::unordered_map<std::uint32_t, std::string_view> dates;
    // Later items overwrite earlier ones in the map, so the last date listed for an id is the one
    // compared.
    for (auto const& item : published)
        dates[item.id] = item.updated_at_iso;
    ReconcilePlan plan;
    for (auto const& entry : entries) {
        auto const listed = dates.find(entry.id);
        if (listed == dates.end()) {
            plan.remove.push_back(entry.id);
            continue;
        }
        // An empty published date keeps the copy, as does an identical one. Pinned outdated copies
        // are requeued with the third field set to true.
        if (listed->second.empty() || listed->second == entry.updated_at_iso)
            continue;
        if (is_pinned(entry.origin))
            plan.requeue.push_back({ entry.id, entry.origin, true });
        else
            plan.remove.push_back(entry.id);
    }
    return plan;
}

}
