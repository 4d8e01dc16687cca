#pragma once

#include <chrono>
#include <cstdint>

namespace kavrion::client_update {

inline constexpr std::chrono::milliseconds progress_interval { 200 };

// The byte count of one download and when it was last reported: a report is due once the interval
// has passed since the last one, and the first chunk is always reported.
class DownloadProgress {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    explicit DownloadProgress(TimePoint start)
        : m_last_report(start - std::chrono::seconds(1))
    {
    }

    // Counts the chunk, staying at the largest count instead of wrapping; true when a report is due
    // at now, which then becomes the last report.
    bool count(std::uint64_t length, TimePoint now);

    std::uint64_t received() const { return m_received; }

private:
    std::uint64_t m_received = 0;
    TimePoint m_last_report;
};

}
