#pragma once

// The lettered drives of a mount table: C: is the root folder, and each further mount of a block
// device, a network file system or a RAM file system takes the next letter from D: in mount order.
// The system's own file systems (proc, sysfs, devtmpfs ...) hold no drive paths, and the images that
// packaged programs are mounted from (read-only, through a loop device) are no drives.

#include "platform/drives/drives.h"

#include <functional>
#include <span>
#include <vector>

namespace kavrion::drives {

// What a mount holds, by its file system and source. System: a file system of the kernel's or the
// system's own (processes, devices, kernel settings), which is no drive and holds no drive path.
enum class MountKind : std::uint8_t { Other, Block, Network, Ram, System };

// One line of /proc/self/mountinfo.
struct Mount {
    std::string device; // "major:minor" of the file system
    std::string folder; // the mount point, unescaped
    std::string file_system; // "ext4", "tmpfs", "fuse.sshfs" ...
    std::string source; // "/dev/sda1", "server:/export" ...
    bool read_only = false; // mounted with "ro"
};

struct Drive {
    char letter = 'C';
    std::string folder;
    MountKind kind = MountKind::Other;
    std::string device; // of the last mount at the folder
};

// Lines that do not have the fields are passed over.
std::vector<Mount> parse_mountinfo(std::string_view mountinfo);

MountKind mount_kind(Mount const& mount);

// The drives in letter order. `is_folder` tells whether a mount point is a folder (a file can be
// mounted over a file); the root folder is always C:.
std::vector<Drive> assign_drive_letters(
    std::span<Mount const> mounts, std::function<bool(std::string const&)> const& is_folder);

// Whether the local path lies on a system file system: at or below the folder of such a mount that no
// later mount at or above its folder hides. False for a path that is not absolute or holds "..".
bool is_system_path(std::span<Mount const> mounts, std::string_view local_path);

// The drive of a root "X:\"; none when no drive has it.
Drive const* drive_of_root(std::span<Drive const> drives, std::string_view root);

// "X:\a\b" on drive X as a path below its folder: "." and ".." resolve within the drive as Windows
// resolves them, "\" and "/" both separate. None for a path not on a drive or holding a NUL.
std::optional<std::string> local_path_on(std::span<Drive const> drives, std::string_view windows_path);

// An absolute local path through the drive with the longest folder that holds it; none when a
// name in it holds a "\" (Windows could not write it) or it is not absolute.
std::optional<std::string> windows_path_on(std::span<Drive const> drives, std::string_view local_path);

}
