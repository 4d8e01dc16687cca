/*
 * Returns the system clock as whole milliseconds since the Unix epoch, never negative.
 */
#include "device_diagnostics/now_unix_ms.h"

#include <algorithm>
#include <chrono>

namespace kavrion::device_diagnostics {

std::uint64_t now_unix_ms()
{
    auto const since_epoch = std::chrono::system_clock::now().time_since_epoch();
    // floor rounds toward negative infinity, so a time before the epoch stays negative and is then
    // clamped to 0.
    auto const ms = std::chrono::floor<std::chrono::milliseconds>(since_epoch).count();
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, ms));
}

}
