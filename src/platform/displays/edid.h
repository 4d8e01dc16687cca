#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kavrion::displays {

// The monitor name of an EDID base block (its display descriptor 0xFC), one unit per byte as the
// block holds them, up to the line feed that ends a short name. None when the bytes are not an
// EDID base block or it names no monitor.
std::optional<std::u16string> edid_monitor_name(std::span<std::uint8_t const> edid);

}
