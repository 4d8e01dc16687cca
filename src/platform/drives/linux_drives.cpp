/*
 * Answers every Drives call by rebuilding the mount table from the mountinfo file, so a mount made
 * between two calls shows in the later one, and keeps no state but the sources. Each method builds
 * a MountTable, letters its drives with a stat check of each mount point, then looks up the drive
 * of a root or converts a path through the drives. A drive whose mount kind is System counts as no
 * drive, and a path on a system file system converts neither way. Removable block drives are told
 * apart by the kernel's "removable" attribute under block_devices.
 */
#include "platform/drives/linux_drives.h"

#include "platform/drives/drive_map.h"
#include "platform/files/regular_file.h"

#include <string>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace kavrion::drives {

namespace {

    constexpr std::u16string_view windows_folder_text = u"C:\\Windows";
    // 4 MiB: the most of the mount table read on one call.
    constexpr std::size_t mountinfo_limit = 4 * 1024 * 1024;
    constexpr std::size_t attribute_limit = 64;

    // The mount table as it is now, and its drives.
    struct MountTable {
        std::vector<Mount> mounts;
        std::vector<Drive> drives;

        // None for a root no drive has, or whose folder a system file system now covers.
        Drive const* drive_at(std::string_view root) const
        {
            auto const* drive = drive_of_root(drives, root);
            // A system file system mounted at a drive's folder turns the root into no drive, so
            // drive_type answers NoRootFolder and disk_free_space none for it.
            return drive && drive->kind != MountKind::System ? drive : nullptr;
        }
    };

    MountTable current_table(DriveSources const& sources)
    {
        // A read that does not succeed gives a table built from no mounts instead of failing the
        // call.
        auto const file = files::read_file_bounded(sources.mountinfo, mountinfo_limit);
        MountTable table { file.ok() ? parse_mountinfo(file.bytes) : std::vector<Mount> {} };
        // stat follows links, and a failed stat counts as no folder, so a mount point that cannot
        // be looked at, or a file mounted over a file, is passed over when letters are given.
        table.drives = assign_drive_letters(table.mounts, [](std::string const& folder) {
            struct stat info { };
            return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        });
        return table;
    }

    bool is_device_number(std::string_view device)
    {
        // Only a "major:minor" of digits on both sides passes, so "8:1" is joined onto
        // block_devices while "8:", ":1" or a name holding "/" never is.
        auto const colon = device.find(':');
        auto const digits = [](std::string_view part) {
            return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
        };
        return colon != std::string_view::npos && digits(device.substr(0, colon)) && digits(device.substr(colon + 1));
    }

    // The kernel's "removable" of the disk: a partition's folder has none, its disk's (the folder
    // above) has.
    bool is_removable(DriveSources const& sources, std::string const& device)
    {
        if (!is_device_number(device))
            return false;
        auto const folder = sources.block_devices / device;
        // For "8:1" this reads block_devices/8:1/removable, then block_devices/8:1/../removable;
        // the first file that reads decides, and a leading '1' means removable.
        for (auto const& attribute : { folder / "removable", folder / ".." / "removable" }) {
            auto const file = files::read_file_bounded(attribute, attribute_limit);
            if (file.ok())
                return file.bytes.starts_with('1');
        }
        return false;
    }

}

LinuxDrives::LinuxDrives(DriveSources sources)
    : m_sources(std::move(sources))
{
}

// Fixed text, whatever the mount table holds, so this never answers none.
std::optional<std::u16string> LinuxDrives::windows_folder() { return std::u16string(windows_folder_text); }

DriveType LinuxDrives::drive_type(std::string_view root)
{
    auto const table = current_table(m_sources);
    auto const* drive = table.drive_at(root);
    if (!drive)
        return DriveType::NoRootFolder;
    switch (drive->kind) {
    case MountKind::Ram:
        return DriveType::RamDisk;
    case MountKind::Network:
        return DriveType::Remote;
    case MountKind::Block:
        return is_removable(m_sources, drive->device) ? DriveType::Removable : DriveType::Fixed;
    // Other falls through to Fixed; System cannot reach here, since drive_at never returns such a
    // drive.
    case MountKind::Other:
    case MountKind::System:
        break;
    }
    return DriveType::Fixed;
}

std::optional<DiskSpace> LinuxDrives::disk_free_space(std::string_view root)
{
    auto const table = current_table(m_sources);
    auto const* drive = table.drive_at(root);
    struct statvfs space { };
    if (!drive || ::statvfs(drive->folder.c_str(), &space) != 0)
        return std::nullopt;
    // Both counts are widened to 64 bits before the multiplication; f_bavail is the free space
    // open to an unprivileged caller, so 1000 such blocks with an f_frsize of 4096 give 4096000
    // bytes.
    return DiskSpace { static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize,
        static_cast<std::uint64_t>(space.f_blocks) * space.f_frsize };
}

std::optional<std::filesystem::path> LinuxDrives::local_path(std::string_view windows_path)
{
    auto const table = current_table(m_sources);
    auto path = local_path_on(table.drives, windows_path);
    // A path that converts can still be refused: where C: is the root folder, "C:\proc\self"
    // becomes "/proc/self", which lies on the proc mount and yields none.
    if (!path || is_system_path(table.mounts, *path))
        return std::nullopt;
    return std::filesystem::path(std::move(*path));
}

std::optional<std::string> LinuxDrives::windows_path(std::filesystem::path const& local_path)
{
    auto const table = current_table(m_sources);
    // The same system check runs first, so a path under a system mount is refused even though the
    // drive that holds it would convert it.
    if (is_system_path(table.mounts, local_path.string()))
        return std::nullopt;
    return windows_path_on(table.drives, local_path.string());
}

}
