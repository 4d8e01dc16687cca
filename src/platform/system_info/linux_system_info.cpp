/*
 * Reads system facts on Linux: memory from a meminfo-format file, the processors online from
 * sysconf, the architecture from uname's machine name and the host name from gethostname. Each
 * answer falls back to none, zero or architecture_unknown when its source fails, so callers never
 * get an error.
 */
#include "platform/system_info/linux_system_info.h"

#include "platform/files/regular_file.h"
#include "platform/system_info/meminfo.h"

#include <array>
#include <sys/utsname.h>
#include <unistd.h>

namespace kavrion::system_info {

namespace {

    // A cap on how much of the meminfo file read_file_bounded reads.
    constexpr std::size_t meminfo_limit = 64 * 1024;

    struct MachineArchitecture {
        std::string_view machine;
        std::uint16_t code;
    };

    constexpr std::array machine_architectures {
        MachineArchitecture { "x86_64", architecture_amd64 },
        MachineArchitecture { "aarch64", architecture_arm64 },
        MachineArchitecture { "arm64", architecture_arm64 },
        MachineArchitecture { "i386", architecture_intel },
        MachineArchitecture { "i486", architecture_intel },
        MachineArchitecture { "i586", architecture_intel },
        MachineArchitecture { "i686", architecture_intel },
        MachineArchitecture { "ia64", architecture_ia64 },
    };

    // 32-bit ARM names its machines by version: armv7l, armv6l, armv8l ...
    constexpr std::string_view arm_prefix = "arm";

}

std::uint16_t architecture_of_machine(std::string_view machine)
{
    // Exact names are tried first, so "arm64" maps to architecture_arm64 instead of reaching the
    // 32-bit "arm" prefix rule below.
    for (auto const& entry : machine_architectures) {
        if (entry.machine == machine)
            return entry.code;
    }
    // For example, "armv7l" gives architecture_arm, while "riscv64" matches no entry and no prefix
    // and gives architecture_unknown.
    return machine.starts_with(arm_prefix) ? architecture_arm : architecture_unknown;
}

LinuxSystemInfo::LinuxSystemInfo(std::filesystem::path meminfo)
    : m_meminfo(std::move(meminfo))
{
}

std::optional<MemoryStatus> LinuxSystemInfo::memory_status()
{
    auto const file = files::read_file_bounded(m_meminfo, meminfo_limit);
    if (!file.ok())
        return std::nullopt;
    auto const total = meminfo_bytes(file.bytes, "MemTotal");
    auto const available = meminfo_bytes(file.bytes, "MemAvailable");
    // Both fields must parse. If either is missing, no partial status is made up.
    if (!total || !available)
        return std::nullopt;
    return MemoryStatus { *total, *available };
}

std::uint32_t LinuxSystemInfo::active_processor_count()
{
    long const online = ::sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf returns -1 on failure. That value, zero, or a count beyond UINT32_MAX all give 0.
    return online > 0 && online <= UINT32_MAX ? static_cast<std::uint32_t>(online) : 0;
}

std::uint16_t LinuxSystemInfo::native_architecture()
{
    struct utsname names { };
    if (::uname(&names) != 0)
        return architecture_unknown;
    return architecture_of_machine(names.machine);
}

std::optional<std::string> LinuxSystemInfo::dns_host_name()
{
    // Room for any name the kernel keeps (64 bytes) and more; the terminator marks its end.
    std::array<char, 256> name {};
    // Passing one byte less than the buffer keeps its last zero from the initialisation, so the
    // string stays terminated even if gethostname truncates the name without a terminator.
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return std::nullopt;
    return std::string(name.data());
}

}
