#pragma once

// The top-level usage of a HID report descriptor, read the way the system reads a collection's caps.

#include "platform/devices/devices.h"

#include <optional>
#include <string_view>

namespace kavrion::devices {

// Descriptors longer than this are refused; the kernel keeps none longer.
inline constexpr std::size_t longest_report_descriptor = 4096;

// The first Usage Page and Usage items before the first Collection item (0 for one that is
// missing; a four-byte Usage carries its own page). Nothing when the bytes end, or an item is cut
// off, before any Collection, or the descriptor is too long.
std::optional<HidUsage> top_level_usage(std::string_view descriptor);

}
