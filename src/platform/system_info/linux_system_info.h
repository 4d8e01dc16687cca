#pragma once

#include "platform/system_info/system_info.h"

#include <filesystem>
#include <string_view>

namespace kavrion::system_info {

// The architecture code for a machine name as uname gives it ("x86_64", "aarch64" ...).
std::uint16_t architecture_of_machine(std::string_view machine);

// Memory from /proc/meminfo (MemTotal, MemAvailable), the processors online and uname's machine,
// the host name from gethostname.
class LinuxSystemInfo final : public SystemInfo {
public:
    explicit LinuxSystemInfo(std::filesystem::path meminfo = "/proc/meminfo");

    std::optional<MemoryStatus> memory_status() override;
    std::uint32_t active_processor_count() override;
    std::uint16_t native_architecture() override;
    std::optional<std::string> dns_host_name() override;

private:
    std::filesystem::path m_meminfo;
};

}
