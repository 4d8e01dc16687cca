/*
 * Counts a download's bytes without wrapping and spaces progress reports at least
 * progress_interval apart.
 */
#include "client_update/download_progress.h"

#include <limits>

namespace kavrion::client_update {

bool DownloadProgress::count(std::uint64_t length, TimePoint now)
{
    auto constexpr largest = std::numeric_limits<std::uint64_t>::max();
    m_received = length > largest - m_received ? largest : m_received + length;
    if (now - m_last_report < progress_interval)
        return false;
    m_last_report = now;
    return true;
}

}
