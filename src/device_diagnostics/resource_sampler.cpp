/*
 * Takes one resource sample: performance counters through a query kept in the caller's
 * ResourceSampler, then memory, system drive space and power state. The query lives across calls
 * because the counters are rates. It is dropped and reopened after a reset request, an idle gap
 * over idle_limit or a failed collection. Each failed read leaves its field null and appends one
 * issue text, in step order.
 */
#include "device_diagnostics/resource_sampler.h"

#include "device_diagnostics/now_unix_ms.h"

#include <cmath>

namespace kavrion::device_diagnostics {

namespace {

    using namespace std::chrono_literals;

    // A query idle for longer than this is made anew: its rates would span the pause.
    constexpr auto idle_limit = 10s;

    constexpr std::string_view sample_drive_label = "系统盘";
    constexpr std::string_view query_open_issue = "Windows 性能计数器初始化失败";
    constexpr std::string_view collection_issue = "Windows 性能数据采集失败";
    constexpr std::string_view memory_issue = "物理内存信息暂不可用";
    constexpr std::string_view power_plan_issue = "当前电源计划暂不可用";
    constexpr std::string_view mains_issue = "交流电连接状态暂不可用";

    // The values of the AC line status byte; any other value, such as 255 for unknown, is reported
    // as an issue.
    constexpr std::uint8_t on_battery = 0;
    constexpr std::uint8_t on_mains = 1;

    // How one counter fills the sample: its path, the field it writes, the upper bound checked
    // before scaling, the factor applied afterwards, and the issue text used when it gives no
    // value.
    struct SampleCounter {
        std::string_view path;
        std::optional<double> ResourceSample::*field;
        std::optional<double> highest; // none: no upper bound
        double scale;
        std::string_view issue;
    };

    // In the order they are added, read and reported.
    constexpr std::array<SampleCounter, sample_counter_count> sample_counters { {
        { counters::processor_time_path, &ResourceSample::cpu_percent, 100, 1, "CPU 计数器暂不可用" },
        { counters::committed_bytes_path, &ResourceSample::commit_percent, 100, 1, "内存提交计数器暂不可用" },
        { counters::pages_input_path, &ResourceSample::pages_input_per_sec, std::nullopt, 1, "内存换页计数器暂不可用" },
        { counters::disk_transfer_time_path, &ResourceSample::disk_latency_ms, std::nullopt, 1000,
            "磁盘延迟计数器暂不可用" },
        { counters::disk_queue_length_path, &ResourceSample::disk_queue_length, std::nullopt, 1,
            "磁盘队列计数器暂不可用" },
    } };

    void add_issue(ResourceSample& sample, std::string_view issue) { sample.issues.emplace_back(issue); }

    // A counter that cannot be added keeps an empty handle and is reported as an issue on every
    // sample until the query is made anew.
    bool open_query(ResourceSampler& sampler, counters::Counters& counters)
    {
        sampler.query = counters.open_query();
        if (!sampler.query)
            return false;
        for (std::size_t index = 0; index < sample_counters.size(); ++index)
            sampler.counters[index] = sampler.query->add_english_counter(sample_counters[index].path);
        return true;
    }

    // Only valid or new data that is finite, non-negative and within the bound is taken, then
    // scaled. A disk transfer time of 0.012 becomes 12 in disk_latency_ms. A processor time of 101
    // is refused by its bound of 100.
    std::optional<double> accepted(counters::FormattedValue const& reading, SampleCounter const& counter)
    {
        bool const usable_status = reading.status == counters::CounterStatus::ValidData
            || reading.status == counters::CounterStatus::NewData;
        if (!reading.read || !usable_status || !std::isfinite(reading.value) || reading.value < 0
            || (counter.highest && reading.value > *counter.highest))
            return std::nullopt;
        return reading.value * counter.scale;
    }

    void read_counters(ResourceSampler& sampler, SampleSources const& sources, ResourceSample& sample)
    {
        // Taken before collect, because only a query that has already collected once can give
        // rates from this collection.
        bool const had_collection = sampler.last_collection.has_value();
        if (!sampler.query->collect()) {
            add_issue(sample, collection_issue);
            // Clearing the whole sampler makes the next sample reopen the query; every counter
            // field stays null in this sample.
            sampler = ResourceSampler {};
            return;
        }
        for (std::size_t index = 0; index < sample_counters.size(); ++index) {
            auto const& counter = sample_counters[index];
            auto const& handle = sampler.counters[index];
            // On a query's first collection an added counter is skipped without an issue, since
            // its rate needs a second collection; a counter that was never added is still
            // reported.
            if (handle && !had_collection)
                continue;
            auto const value = handle ? accepted(sampler.query->formatted_value(*handle), counter) : std::nullopt;
            if (value)
                sample.*counter.field = value;
            else
                add_issue(sample, counter.issue);
        }
        sampler.last_collection = sources.monotonic_now();
    }

    void read_memory(system_info::SystemInfo& system, ResourceSample& sample)
    {
        auto const memory = system.memory_status();
        if (!memory || memory->total == 0 || memory->available > memory->total) {
            add_issue(sample, memory_issue);
            return;
        }
        sample.memory_available_bytes = memory->available;
        sample.memory_total_bytes = memory->total;
    }

    void read_power(PowerReads const& power, ResourceSample& sample)
    {
        if (auto const scheme = power.active_scheme()) {
            sample.power.scheme_id = scheme->id;
            sample.power.scheme_name = scheme->name;
        } else {
            add_issue(sample, power_plan_issue);
        }
        auto const line = power.ac_line_status();
        if (line == on_battery || line == on_mains)
            sample.power.on_ac = *line == on_mains;
        else
            add_issue(sample, mains_issue);
    }

}

ResourceSample diagnostics_sample_blocking(ResourceSampler& sampler, SampleSources const& sources, bool reset)
{
    ResourceSample sample;
    sample.timestamp_ms = now_unix_ms();
    sample.system_drive.label = std::string(sample_drive_label);

    // For example, a last collection at 0 s and this call at 11 s give a gap above 10 s, so the
    // query is made anew and this sample has no counter values.
    bool const idle_too_long
        = sampler.last_collection && sources.monotonic_now() - *sampler.last_collection > idle_limit;
    if (reset || idle_too_long)
        sampler = ResourceSampler {};
    if (!sampler.query && !open_query(sampler, sources.counters))
        add_issue(sample, query_open_issue);
    else
        read_counters(sampler, sources, sample);

    read_memory(sources.system, sample);

    auto const drive = system_drive_space(sources.drives);
    sample.system_drive.free_bytes = drive.drive.free_bytes;
    sample.system_drive.total_bytes = drive.drive.total_bytes;
    if (drive.drive.label)
        sample.system_drive.label = drive.drive.label;
    if (drive.issue)
        add_issue(sample, *drive.issue);

    read_power(sources.power, sample);
    return sample;
}

}
