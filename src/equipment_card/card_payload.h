#pragma once

#include "common/result.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace kavrion::equipment_card {

// The page's PNG data URL, checked strictly and in a fixed order before anything large is made,
// decoded within the card's limits and encoded again as a fresh 8-bit RGBA PNG: nothing but the
// pixels reaches the disk.
Result<std::vector<std::uint8_t>> equipment_card_decode_payload(std::string_view data_url);

}
