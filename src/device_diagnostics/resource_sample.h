/*
 * Defines one reading of the machine's load and the record form it is written with. Each measured
 * value is optional: a failed read leaves it null and appends the matching text to issues. The
 * record keeps the same fields whatever could be read.
 */
#pragma once

#include "device_diagnostics/power_status.h"
#include "device_diagnostics/system_drive.h"

#include <vector>

namespace kavrion::device_diagnostics {

// One reading of the machine's load.
struct ResourceSample {
    // Wall-clock milliseconds since the Unix epoch, taken when the sample starts.
    std::uint64_t timestamp_ms = 0;
    std::optional<double> cpu_percent;
    std::optional<std::uint64_t> memory_available_bytes;
    std::optional<std::uint64_t> memory_total_bytes;
    std::optional<double> commit_percent;
    std::optional<double> pages_input_per_sec;
    std::optional<double> disk_latency_ms;
    std::optional<double> disk_queue_length;
    DriveInfo system_drive;
    PowerSchemeInfo power;
    // Texts in the order the sampling steps ran; empty when everything was read.
    std::vector<std::string> issues;
};

}

namespace kavrion::records {

template<>
struct RecordForm<device_diagnostics::ResourceSample> {
    using ResourceSample = device_diagnostics::ResourceSample;
    static constexpr std::string_view name = "ResourceSample";
    // These names are the camel-case keys the record is written with.
    static constexpr auto fields = std::tuple {
        field("timestampMs", &ResourceSample::timestamp_ms),
        field("cpuPercent", &ResourceSample::cpu_percent),
        field("memoryAvailableBytes", &ResourceSample::memory_available_bytes),
        field("memoryTotalBytes", &ResourceSample::memory_total_bytes),
        field("commitPercent", &ResourceSample::commit_percent),
        field("pagesInputPerSec", &ResourceSample::pages_input_per_sec),
        field("diskLatencyMs", &ResourceSample::disk_latency_ms),
        field("diskQueueLength", &ResourceSample::disk_queue_length),
        field("systemDrive", &ResourceSample::system_drive),
        field("power", &ResourceSample::power),
        field("issues", &ResourceSample::issues),
    };
};

}
