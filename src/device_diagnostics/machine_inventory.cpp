/*
 * Reads the machine's configuration once into a DeviceSnapshot. The steps run in a fixed order:
 * time stamp, processor and architecture, Windows name and version, memory, system drive, and
 * finally graphics adapters and displays. Each value that cannot be read is left empty and adds an
 * issue, so the issue list follows that same order. The registry, system information, drive and
 * display sources all come from the caller's InventorySources.
 */
#include "device_diagnostics/machine_inventory.h"

#include "device_diagnostics/display_inventory.h"
#include "device_diagnostics/now_unix_ms.h"
#include "device_diagnostics/windows_version.h"

#include <array>

namespace kavrion::device_diagnostics {

namespace {

    // Key paths and value names read under the local machine's registry hive.
    constexpr std::string_view processor_key = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0";
    constexpr std::string_view processor_name_value = "ProcessorNameString";
    constexpr std::string_view version_key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    constexpr std::string_view build_value = "CurrentBuildNumber";
    constexpr std::string_view product_name_value = "ProductName";
    constexpr std::string_view update_revision_value = "UBR";
    constexpr std::string_view display_version_value = "DisplayVersion";

    constexpr std::string_view processor_name_issue = "处理器型号暂不可用";
    constexpr std::string_view processor_count_issue = "逻辑处理器数量暂不可用";
    constexpr std::string_view architecture_issue = "系统架构暂不可用";
    constexpr std::string_view os_name_issue = "Windows 产品名称暂不可用";
    constexpr std::string_view os_version_issue = "Windows 版本暂不可用";
    constexpr std::string_view memory_issue = "物理内存容量暂不可用";

    struct ArchitectureName {
        std::uint16_t code;
        std::string_view name;
    };

    // An architecture code not in this table leaves the architecture empty and adds the
    // architecture issue.
    constexpr std::array architecture_names {
        ArchitectureName { system_info::architecture_intel, "x86" },
        ArchitectureName { system_info::architecture_arm, "ARM" },
        ArchitectureName { system_info::architecture_ia64, "IA64" },
        ArchitectureName { system_info::architecture_amd64, "x64" },
        ArchitectureName { system_info::architecture_arm64, "ARM64" },
    };

    // Adds the issue once for each value that is still empty after its reading step.
    template<typename T>
    void note_missing(std::optional<T> const& value, std::string_view issue, DeviceSnapshot& snapshot)
    {
        if (!value)
            snapshot.issues.emplace_back(issue);
    }

    void read_processor(InventorySources const& sources, DeviceSnapshot& snapshot)
    {
        snapshot.cpu.name = read_hklm_text(sources.registry, processor_key, processor_name_value);
        note_missing(snapshot.cpu.name, processor_name_issue, snapshot);
        if (auto const count = sources.system.active_processor_count())
            snapshot.cpu.logical_processors = count;
        note_missing(snapshot.cpu.logical_processors, processor_count_issue, snapshot);
        auto const code = sources.system.native_architecture();
        // The loop does not stop at the first match; the codes in the table are distinct, so at
        // most one matches.
        for (auto const& known : architecture_names) {
            if (known.code == code)
                snapshot.os.architecture = std::string(known.name);
        }
        note_missing(snapshot.os.architecture, architecture_issue, snapshot);
    }

    void read_windows(registry::Registry& registry, DeviceSnapshot& snapshot)
    {
        auto const build_text = read_hklm_text(registry, version_key, build_value);
        auto build = build_text ? parse_build_number(*build_text) : std::nullopt;
        // A build number of 0 is treated as unread, so neither the name nor the version text is
        // derived from it.
        if (build == 0u)
            build.reset();
        snapshot.os.name = os_display_name(read_hklm_text(registry, version_key, product_name_value), build);
        auto const update_revision = read_hklm_number(registry, version_key, update_revision_value);
        snapshot.os.version
            = os_version_text(read_hklm_text(registry, version_key, display_version_value), build, update_revision);
        note_missing(snapshot.os.name, os_name_issue, snapshot);
        note_missing(snapshot.os.version, os_version_issue, snapshot);
    }

    void read_memory(system_info::SystemInfo& system, DeviceSnapshot& snapshot)
    {
        auto const memory = system.memory_status();
        // The reading is kept only if it is consistent. For example, a total of 8 GiB with 9 GiB
        // available is rejected, leaves the total empty and adds the memory issue.
        if (memory && memory->total != 0 && memory->available <= memory->total)
            snapshot.memory.total_bytes = memory->total;
        note_missing(snapshot.memory.total_bytes, memory_issue, snapshot);
    }

}

DeviceSnapshot diagnostics_inventory_blocking(InventorySources const& sources)
{
    DeviceSnapshot snapshot;
    // Stamped before any reading, so the time marks the start of the inventory.
    snapshot.captured_at_ms = now_unix_ms();
    read_processor(sources, snapshot);
    read_windows(sources.registry, snapshot);
    read_memory(sources.system, snapshot);
    auto const drive = system_drive_space(sources.drives);
    snapshot.system_drive = drive.drive;
    if (drive.issue)
        snapshot.issues.emplace_back(*drive.issue);
    // Display issues are appended last, after any drive issue.
    auto displays = inventory_displays(sources.displays.read());
    snapshot.gpus = std::move(displays.gpus);
    snapshot.displays = std::move(displays.displays);
    snapshot.issues.insert(snapshot.issues.end(), displays.issues.begin(), displays.issues.end());
    return snapshot;
}

}
