#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavrion::system_info {

// The value of a "Key:   123 kB" line of /proc/meminfo, in bytes; none when the key is missing or
// its value is not a number of kilobytes that fits.
std::optional<std::uint64_t> meminfo_bytes(std::string_view meminfo, std::string_view key);

}
