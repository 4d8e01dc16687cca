#pragma once

#include "platform/drives/drives.h"
#include "records/record_form.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::device_diagnostics {

inline constexpr std::string_view drive_location_issue = "系统盘位置暂不可用";
inline constexpr std::string_view drive_space_issue = "系统盘空间信息暂不可用";

struct DriveInfo {
    std::optional<std::string> label; // "C:"
    std::optional<std::uint64_t> free_bytes; // available to this user
    std::optional<std::uint64_t> total_bytes;
    bool operator==(DriveInfo const&) const = default;
};

struct SystemDriveSpace {
    DriveInfo drive;
    std::optional<std::string_view> issue;
};

// The label and space of the drive that holds the Windows folder, with at most one issue.
SystemDriveSpace system_drive_space(drives::Drives& drives);

}

namespace kavrion::records {

template<>
struct RecordForm<device_diagnostics::DriveInfo> {
    using DriveInfo = device_diagnostics::DriveInfo;
    static constexpr std::string_view name = "DriveInfo";
    static constexpr auto fields = std::tuple {
        field("label", &DriveInfo::label),
        field("freeBytes", &DriveInfo::free_bytes),
        field("totalBytes", &DriveInfo::total_bytes),
    };
};

}
