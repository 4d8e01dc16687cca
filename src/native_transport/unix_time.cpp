/*
 * Reads the wall clock in whole seconds, rounded down, and clamps readings before the epoch to
 * zero.
 */
#include "native_transport/unix_time.h"

#include <algorithm>
#include <chrono>

namespace kavrion::native_transport {

std::int64_t unix_now_secs()
{
    auto const since_epoch = std::chrono::system_clock::now().time_since_epoch();
    return std::max<std::int64_t>(0, std::chrono::floor<std::chrono::seconds>(since_epoch).count());
}

}
