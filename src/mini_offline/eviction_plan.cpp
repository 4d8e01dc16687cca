/*
 * Plans which card copies to drop so that a new or replaced entry fits the store's byte limit and
 * card-count limit. Pinned copies and the protected lineup are never chosen, and the copies opened
 * earliest go first.
 */
#include "mini_offline/offline_commit.h"
#include "mini_offline/store_limits.h"

#include <algorithm>

namespace kavrion::mini_offline {

Result<EvictedIds> plan_evictions(
    std::vector<OfflineEntry> const& entries, OfflineEntry const& entry, std::optional<std::uint32_t> protected_lineup)
{
    // The entry's own stored record is left out, so replacing a copy counts only its new size.
    std::vector<OfflineEntry const*> others;
    for (auto const& stored : entries) {
        if (stored.id != entry.id)
            others.push_back(&stored);
    }
    auto const count_of
        = [&](auto predicate) { return static_cast<std::size_t>(std::ranges::count_if(others, predicate)); };
    auto const is_card = [](OfflineEntry const* stored) { return !is_pinned(stored->origin); };

    if (is_pinned(entry.origin)
        && count_of([](auto const* stored) { return is_pinned(stored->origin); }) >= pinned_copy_limit)
        return Error(pinned_limit_text());

    std::vector<OfflineEntry const*> candidates;
    std::ranges::copy_if(others, std::back_inserter(candidates),
        [&](auto const* stored) { return is_card(stored) && stored->id != protected_lineup; });
    // The stable sort keeps list order among copies with equal opened_at.
    std::ranges::stable_sort(candidates, {}, [](auto const* stored) { return stored->opened_at; });

    std::uint64_t size = entry.bytes;
    for (auto const* stored : others)
        size += stored->bytes;
    // The protected copy counts here although it cannot leave.
    std::size_t cards = count_of(is_card) + (is_pinned(entry.origin) ? 0 : 1);

    EvictedIds evicted;
    // E.g. a total of 9 against a limit of 8, with candidates of 3 and 4 bytes: the 3-byte copy
    // goes, leaving 6, and the loop stops there if the card count also fits.
    for (auto const* candidate : candidates) {
        if (size <= records::offline::store_limit_bytes && cards <= card_copy_limit)
            break;
        evicted.push_back(candidate->id);
        size -= candidate->bytes;
        --cards;
    }
    // Only the byte limit fails the plan; the card count can stay over its limit when no candidate
    // remains.
    if (size > records::offline::store_limit_bytes)
        return Error(store_full_text);
    return evicted;
}

}
