#pragma once

// The commit that the crash test stops at every step: a new copy of lineup 42, whose files differ in
// size from the stored one, goes in over it while thirty other card copies are stored, so that the
// oldest of them (100) is evicted.

#include "mini_offline/store_samples.h"

namespace kavrion::testing::crash_scenario {

inline constexpr std::uint32_t lineup = 42;
inline constexpr std::uint32_t evicted = 100;
inline constexpr std::uint32_t other_cards = 30;

inline OfflineEntry previous_copy() { return stored_entry(lineup, Origin::Card, 50); }

inline OfflineEntry new_copy()
{
    auto entry = stored_entry(lineup, Origin::Card, 60, 19);
    entry.detail_bytes = 9;
    entry.images = { { 0, 4, "image/webp" }, { 1, 6, "image/png" } };
    return entry;
}

inline std::vector<OfflineEntry> stored_entries()
{
    std::vector<OfflineEntry> entries { previous_copy() };
    for (std::uint32_t i = 0; i < other_cards; ++i)
        entries.push_back(stored_entry(evicted + i, Origin::Card, 1 + i));
    return entries;
}

}
