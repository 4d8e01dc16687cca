#pragma once

// Readers of the kernel's /proc statistics files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::counters {

// The first "cpu" line of /proc/stat, in clock ticks: idle counts idle and I/O wait, total every
// state but the guest times (already inside user and nice).
struct CpuTimes {
    std::uint64_t idle = 0;
    std::uint64_t total = 0;
};
std::optional<CpuTimes> parse_cpu_times(std::string_view stat);

// A "name value" line of /proc/vmstat.
std::optional<std::uint64_t> vmstat_value(std::string_view vmstat, std::string_view name);

// One line of /proc/diskstats.
struct DiskLine {
    std::string name;
    std::uint64_t reads = 0; // completed
    std::uint64_t read_ms = 0;
    std::uint64_t writes = 0; // completed
    std::uint64_t write_ms = 0;
    std::uint64_t in_flight = 0; // I/Os in progress
};
// Lines that do not have the fields are passed over.
std::vector<DiskLine> parse_diskstats(std::string_view diskstats);

}
