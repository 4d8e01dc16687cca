#pragma once

#include "common/result.h"
#include "device_diagnostics/power_scheme.h"
#include "device_diagnostics/resource_sample.h"
#include "platform/counters/counters.h"
#include "platform/drives/drives.h"
#include "platform/system_info/system_info.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>

namespace kavrion::device_diagnostics {

inline constexpr std::size_t sample_counter_count = 5;

// The counter query kept open between samples, so that rates span two collections.
struct ResourceSampler {
    std::unique_ptr<counters::CounterQuery> query;
    std::array<std::optional<counters::CounterHandle>, sample_counter_count> counters;
    std::optional<std::chrono::steady_clock::time_point> last_collection;
};

// What a sample asks of the power plans: the active plan (or the read's failure text), and the AC
// line status byte (0 battery, 1 mains, 255 unknown; none when it cannot be read).
struct PowerReads {
    std::function<Result<ActiveScheme>()> active_scheme;
    std::function<std::optional<std::uint8_t>()> ac_line_status;
};

struct SampleSources {
    counters::Counters& counters;
    system_info::SystemInfo& system;
    drives::Drives& drives;
    PowerReads const& power;
    std::function<std::chrono::steady_clock::time_point()> monotonic_now = std::chrono::steady_clock::now;
};

// One sample on a sampler its caller holds. The query is made anew when `reset` asks for it or
// when more than 10 s have passed since its last collection; the first collection on a query
// gives no counter values, since a rate needs two. Whatever cannot be read is a null field and an
// issue text, in the order the steps run.
ResourceSample diagnostics_sample_blocking(ResourceSampler& sampler, SampleSources const& sources, bool reset);

}
