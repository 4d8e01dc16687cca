#pragma once

#include "records/offline_records.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::mini_offline {

// Pinned copies (favourite or manual) are refused beyond this many others.
inline constexpr std::size_t pinned_copy_limit = 600;
// Card copies above this many are evicted, oldest opened first.
inline constexpr std::size_t card_copy_limit = 30;

inline constexpr std::string_view store_full_text = "离线空间已满（512 MB），请先删除部分离线点位";
std::string pinned_limit_text(); // with pinned_copy_limit

inline bool is_pinned(records::offline::Origin origin) { return origin != records::offline::Origin::Card; }

// The sum of the copies' bytes.
std::uint64_t stored_bytes(std::vector<records::offline::OfflineEntry> const& entries);

}
