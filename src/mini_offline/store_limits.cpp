/*
 * Formats the pinned-limit message with pinned_copy_limit and totals the bytes of the stored
 * entries.
 */
#include "mini_offline/store_limits.h"

#include <fmt/format.h>
#include <numeric>

namespace kavrion::mini_offline {

namespace {

    constexpr std::string_view pinned_limit_template = "离线点位已达 {} 个上限，请先删除部分离线点位";

}

std::string pinned_limit_text() { return fmt::format(fmt::runtime(pinned_limit_template), pinned_copy_limit); }

std::uint64_t stored_bytes(std::vector<records::offline::OfflineEntry> const& entries)
{
    // The accumulator starts as a 64-bit zero, so the sum is taken in uint64_t; an empty list
    // gives 0.
    return std::accumulate(entries.begin(), entries.end(), std::uint64_t(0),
        [](std::uint64_t sum, auto const& entry) { return sum + entry.bytes; });
}

}
