#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::drives {

// Drive types by the numbers GetDriveTypeW gives them.
enum class DriveType : std::uint8_t {
    Unknown = 0,
    NoRootFolder = 1, // no drive has that root
    Removable = 2,
    Fixed = 3,
    Remote = 4,
    CdRom = 5,
    RamDisk = 6,
};

struct DiskSpace {
    std::uint64_t free_to_caller = 0;
    std::uint64_t total = 0;
    bool operator==(DiskSpace const&) const = default;
};

// The machine's storage as lettered drives. Roots are "X:\" (any letter case). Any thread; every
// call reads afresh.
class Drives {
public:
    virtual ~Drives() = default;
    // The Windows folder as GetWindowsDirectoryW fills it; none when the call fails.
    virtual std::optional<std::u16string> windows_folder() = 0;
    virtual DriveType drive_type(std::string_view root) = 0;
    // None when the space of the drive cannot be read.
    virtual std::optional<DiskSpace> disk_free_space(std::string_view root) = 0;
    // A Windows path ("D:\Pictures\a.jpg") as a local one, and back; none when the path is not on
    // a lettered drive or cannot be written in the other form.
    virtual std::optional<std::filesystem::path> local_path(std::string_view windows_path) = 0;
    virtual std::optional<std::string> windows_path(std::filesystem::path const& local_path) = 0;
};

}
