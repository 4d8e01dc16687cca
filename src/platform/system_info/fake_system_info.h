/*
 * A SystemInfo whose four answers are public fields a test can set. The defaults are 16 GiB total
 * and 6 GiB available memory, eight processors, amd64 and a fixed host name.
 */
#pragma once

// For tests: the values the test sets.

#include "platform/system_info/system_info.h"

namespace kavrion::system_info {

struct FakeSystemInfo final : SystemInfo {
    std::optional<MemoryStatus> memory = MemoryStatus { 16ull << 30, 6ull << 30 };
    std::uint32_t processors = 8;
    std::uint16_t architecture = architecture_amd64;
    std::optional<std::string> host_name = std::string("gaming-pc");

    std::optional<MemoryStatus> memory_status() override { return memory; }
    std::uint32_t active_processor_count() override { return processors; }
    std::uint16_t native_architecture() override { return architecture; }
    std::optional<std::string> dns_host_name() override { return host_name; }
};

}
