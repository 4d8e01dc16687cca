#pragma once

#include "platform/counters/counters.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace kavrion::counters {

// Where the kernel's statistics are read, and the clock that times the rates.
struct ProcSources {
    std::filesystem::path stat = "/proc/stat";
    std::filesystem::path meminfo = "/proc/meminfo";
    std::filesystem::path vmstat = "/proc/vmstat";
    std::filesystem::path diskstats = "/proc/diskstats";
    std::filesystem::path block_devices = "/sys/block"; // a physical disk has a "device" here
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// The five counters from /proc, rates taken between the last two collections: processor time from
// the first "cpu" line of stat, committed bytes as Committed_AS of CommitLimit, pages input as
// major faults per second, and the transfer time and queue of the physical disks.
class ProcCounters final : public Counters {
public:
    explicit ProcCounters(ProcSources sources = {});
    std::unique_ptr<CounterQuery> open_query() override;

private:
    ProcSources m_sources;
};

}
