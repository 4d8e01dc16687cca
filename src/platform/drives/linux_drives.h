#pragma once

#include "platform/drives/drives.h"

namespace kavrion::drives {

struct DriveSources {
    std::filesystem::path mountinfo = "/proc/self/mountinfo";
    std::filesystem::path block_devices = "/sys/dev/block"; // by "major:minor"
};

// The drives of this process's mount table (see drive_map.h). A drive is removable when the
// kernel says so of its disk, a RAM disk for tmpfs and ramfs, remote for a network or FUSE file
// system, else fixed. A path on a system file system converts neither way. The Windows folder is
// "C:\Windows"; the space of a drive is its folder's.
class LinuxDrives final : public Drives {
public:
    explicit LinuxDrives(DriveSources sources = {});

    std::optional<std::u16string> windows_folder() override;
    DriveType drive_type(std::string_view root) override;
    std::optional<DiskSpace> disk_free_space(std::string_view root) override;
    std::optional<std::filesystem::path> local_path(std::string_view windows_path) override;
    std::optional<std::string> windows_path(std::filesystem::path const& local_path) override;

private:
    DriveSources m_sources;
};

}
