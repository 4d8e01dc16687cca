// The kernel's statistics files as the counters read them; the first byte picks the file. Whatever
// the text, idle time never exceeds the total, memory comes in whole kilobytes and disk names are
// single words.
#include "platform/counters/proc_readers.h"
#include "platform/system_info/meminfo.h"
#include "round_trip.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace kavrion;
    if (size == 0)
        return 0;
    std::string_view const text(reinterpret_cast<char const*>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        if (auto const times = counters::parse_cpu_times(text); times && times->idle > times->total)
            fuzz::fault("more idle time than time", text);
        break;
    case 1:
        for (auto const* key : { "MemTotal", "MemAvailable", "CommitLimit", "Committed_AS" }) {
            if (auto const bytes = system_info::meminfo_bytes(text, key); bytes && *bytes % 1024 != 0)
                fuzz::fault("memory in parts of a kilobyte", text);
        }
        break;
    case 2:
        (void)counters::vmstat_value(text, "pgmajfault");
        break;
    case 3:
        for (auto const& disk : counters::parse_diskstats(text)) {
            if (disk.name.empty() || disk.name.find_first_of(" \t\n") != std::string::npos)
                fuzz::fault("a disk name that is not one word", disk.name);
        }
        break;
    }
    return 0;
}
