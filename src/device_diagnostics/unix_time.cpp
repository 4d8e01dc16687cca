#include "device_diagnostics/unix_time.h"

namespace kavrion::device_diagnostics {

// Times before the epoch give 0; later times are truncated to whole milliseconds, so 1.9 ms after
// the epoch gives 1.
std::uint64_t unix_ms_at(std::chrono::system_clock::time_point time)
{
    auto const since = time.time_since_epoch();
    if (since < std::chrono::system_clock::duration::zero())
        return 0;
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

std::uint64_t now_unix_ms() { return unix_ms_at(std::chrono::system_clock::now()); }

}
