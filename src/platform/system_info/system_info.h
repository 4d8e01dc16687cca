#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kavrion::system_info {

// Physical memory as GlobalMemoryStatusEx reports it.
struct MemoryStatus {
    std::uint64_t total = 0;
    std::uint64_t available = 0;
    bool operator==(MemoryStatus const&) const = default;
};

// Processor architecture codes of GetNativeSystemInfo.
inline constexpr std::uint16_t architecture_intel = 0;
inline constexpr std::uint16_t architecture_arm = 5;
inline constexpr std::uint16_t architecture_ia64 = 6;
inline constexpr std::uint16_t architecture_amd64 = 9;
inline constexpr std::uint16_t architecture_arm64 = 12;
inline constexpr std::uint16_t architecture_unknown = 0xFFFF;

// The machine's memory and processors, read afresh on every call. Any thread.
class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    // None when the memory status cannot be read.
    virtual std::optional<MemoryStatus> memory_status() = 0;
    // Processors in use by the system; 0 when unknown.
    virtual std::uint32_t active_processor_count() = 0;
    virtual std::uint16_t native_architecture() = 0;
    // The machine's DNS host name as the system keeps it; none when it cannot be read.
    virtual std::optional<std::string> dns_host_name() = 0;
};

}
