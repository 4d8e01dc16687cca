/*
 * Builds the map between Windows drive letters and local mount folders, and translates paths both
 * ways. parse_mountinfo turns the kernel's mountinfo text into Mount records, and mount_kind sorts
 * each one by file system type, source and folder. assign_drive_letters gives C to the root folder
 * and D onward to block, network and RAM mounts in mountinfo order. local_path_on and
 * windows_path_on convert paths over that drive list. is_system_path tells whether a local path
 * lies on a system file system once later mounts have hidden earlier ones.
 */
#include "platform/drives/drive_map.h"

#include <algorithm>
#include <array>

namespace kavrion::drives {

namespace {

    constexpr std::string_view root_folder = "/";
    constexpr char first_letter = 'C';
    constexpr char last_letter = 'Z';
    constexpr std::string_view device_folder = "/dev/";
    // A file's contents served as a disk: "/dev/loop" and its number.
    constexpr std::string_view loop_device_prefix = "/dev/loop";
    constexpr std::string_view read_only_option = "ro";

    constexpr std::array<std::string_view, 10> network_file_systems { "nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs",
        "afs", "ceph", "9p", "fuse" };
    // A FUSE file system is served by a program, which names itself after the prefix ("fuse.rclone",
    // "fuse.sshfs"); one on a disk of its own is "fuseblk" and counts by its device.
    constexpr std::string_view fuse_prefix = "fuse.";
    constexpr std::array<std::string_view, 2> ram_file_systems { "tmpfs", "ramfs" };
    constexpr std::array<std::string_view, 21> system_file_systems { "proc", "sysfs", "devtmpfs", "devpts", "cgroup",
        "cgroup2", "debugfs", "tracefs", "securityfs", "pstore", "bpf", "configfs", "mqueue", "hugetlbfs", "autofs",
        "fusectl", "binfmt_misc", "efivarfs", "selinuxfs", "rpc_pipefs", "nsfs" };
    // The system keeps RAM file systems of its own below these; they are no drives of the user's.
    constexpr std::array<std::string_view, 4> system_trees { "/dev", "/proc", "/sys", "/run" };

    template<typename Visit>
    void for_each_piece(std::string_view text, char separator, Visit const& visit)
    {
        // Every piece is visited, empty ones included: "a,,b" gives "a", "" and "b", and empty
        // text gives one empty piece.
        for (;;) {
            auto const end = text.find(separator);
            visit(text.substr(0, end));
            if (end == std::string_view::npos)
                return;
            text.remove_prefix(end + 1);
        }
    }

    bool is_octal(char c) { return c >= '0' && c <= '7'; }

    // The kernel writes blanks, tabs, newlines and backslashes in names as "\" and three octal digits.
    std::string unescaped(std::string_view field)
    {
        std::string text;
        for (std::size_t i = 0; i < field.size(); ++i) {
            // The i + 3 bound makes sure three digits follow, so "/mnt/my\040disk" becomes
            // "/mnt/my disk"; a backslash without three octal digits after it is kept as it is.
            if (field[i] == '\\' && i + 3 < field.size() && is_octal(field[i + 1]) && is_octal(field[i + 2])
                && is_octal(field[i + 3])) {
                text += static_cast<char>(
                    ((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
                i += 3;
            } else {
                text += field[i];
            }
        }
        return text;
    }

    bool has_option(std::string_view options, std::string_view wanted)
    {
        bool found = false;
        // Only a whole option matches: "ro,nosuid" is read-only, "rw,relatime" is not.
        for_each_piece(options, ',', [&](std::string_view option) { found = found || option == wanted; });
        return found;
    }

    bool is_loop_device(std::string_view source)
    {
        if (!source.starts_with(loop_device_prefix))
            return false;
        auto const number = source.substr(loop_device_prefix.size());
        // "/dev/loop7" counts; "/dev/loop" and "/dev/loop-control" do not.
        return !number.empty() && std::ranges::all_of(number, [](char c) { return c >= '0' && c <= '9'; });
    }

    bool is_below(std::string_view path, std::string_view folder)
    {
        // Indexing past the folder is in range because a longer path has a character there:
        // "/run/user" is below "/run", "/running" is not.
        return path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
    }

    bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
    char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

    Drive const* drive_of_letter(std::span<Drive const> drives, char letter)
    {
        // The letter is compared in upper case, so "d" finds drive D.
        auto const found = std::ranges::find(drives, upper(letter), &Drive::letter);
        return found == drives.end() ? nullptr : &*found;
    }

    // The names of a local path below the root, "." and empty ones left out; none for "..".
    std::optional<std::vector<std::string_view>> local_names(std::string_view path)
    {
        std::vector<std::string_view> names;
        bool parent = false;
        for_each_piece(path, '/', [&](std::string_view name) {
            // Any ".." refuses the whole path instead of resolving it.
            if (name == "..")
                parent = true;
            else if (!name.empty() && name != ".")
                names.push_back(name);
        });
        if (parent)
            return std::nullopt;
        return names;
    }

    // Whether a folder's names begin the path's.
    bool holds(std::vector<std::string_view> const& folder, std::vector<std::string_view> const& path)
    {
        // Compared name by name, so "/mnt/a" holds "/mnt/a/b" but not "/mnt/ab".
        return folder.size() <= path.size() && std::equal(folder.begin(), folder.end(), path.begin());
    }

}

std::vector<Mount> parse_mountinfo(std::string_view mountinfo)
{
    std::vector<Mount> mounts;
    for_each_piece(mountinfo, '\n', [&](std::string_view line) {
        std::vector<std::string_view> fields;
        for_each_piece(line, ' ', [&](std::string_view field) {
            if (!field.empty())
                fields.push_back(field);
        });
        // id, parent, device, root, mount point, options, optional fields ..., "-", type, source.
        auto const separator = std::find(fields.begin() + std::min<std::size_t>(fields.size(), 6), fields.end(), "-");
        // Lines with fewer than six fields, or without both a type and a source after "-", are
        // skipped.
        if (fields.size() < 6 || fields.end() - separator < 3)
            return;
        // Field 2 is the major:minor device and field 4 the mount folder; the type and source
        // follow the separator.
        mounts.push_back({ std::string(fields[2]), unescaped(fields[4]), unescaped(separator[1]),
            unescaped(separator[2]), has_option(fields[5], read_only_option) });
    });
    return mounts;
}

MountKind mount_kind(Mount const& mount)
{
    // System types are checked first, then network ones; plain "fuse" is network, while "fuseblk"
    // matches neither and is judged by its source.
    if (std::ranges::find(system_file_systems, mount.file_system) != system_file_systems.end())
        return MountKind::System;
    if (std::ranges::find(network_file_systems, mount.file_system) != network_file_systems.end()
        || mount.file_system.starts_with(fuse_prefix))
        return MountKind::Network;
    if (std::ranges::find(ram_file_systems, mount.file_system) != ram_file_systems.end()) {
        bool const system_owned
            = std::ranges::any_of(system_trees, [&](std::string_view tree) { return is_below(mount.folder, tree); });
        // A tmpfs at /run/user/1000 is Other and never gets a letter; one at /tmp is Ram.
        return system_owned ? MountKind::Other : MountKind::Ram;
    }
    // An image mounted read-only through a loop device (a packaged program's squashfs under /snap)
    // is part of a program, not a disk of the user's.
    if (mount.read_only && is_loop_device(mount.source))
        return MountKind::Other;
    // Anything else with a source under /dev/ is a disk; a source such as "overlay" makes it
    // Other.
    return mount.source.starts_with(device_folder) ? MountKind::Block : MountKind::Other;
}

std::vector<Drive> assign_drive_letters(
    std::span<Mount const> mounts, std::function<bool(std::string const&)> const& is_folder)
{
    // C is always the root folder, starting as Other with no device; the root's own mount line
    // updates it through the same-folder branch below.
    std::vector<Drive> drives { Drive { first_letter, std::string(root_folder), MountKind::Other, {} } };
    for (auto const& mount : mounts) {
        auto const kind = mount_kind(mount);
        auto const lettered = std::ranges::find(drives, mount.folder, &Drive::folder);
        if (lettered != drives.end()) {
            // A later mount over the same folder hides the earlier one.
            lettered->kind = kind;
            lettered->device = mount.device;
            continue;
        }
        // Letters are handed out in order up to Z, after which further mounts get none; relative
        // folders and ones is_folder rejects are skipped too.
        if (kind == MountKind::Other || kind == MountKind::System || drives.back().letter == last_letter
            || !mount.folder.starts_with('/') || !is_folder(mount.folder))
            continue;
        // One past the last letter: the first lettered mount after the root gets D.
        drives.push_back({ static_cast<char>(drives.back().letter + 1), mount.folder, kind, mount.device });
    }
    return drives;
}

bool is_system_path(std::span<Mount const> mounts, std::string_view local_path)
{
    auto const names = local_names(local_path);
    // A relative path, or one with "..", is never reported as a system path.
    if (!local_path.starts_with('/') || !names)
        return false;
    // The mounts the path passes through, by the depth of their folders: each hides those that came
    // before it at its folder or below.
    struct Passed {
        std::size_t depth;
        bool system;
    };
    std::vector<Passed> passed;
    for (auto const& mount : mounts) {
        auto const folder = local_names(mount.folder);
        if (!mount.folder.starts_with('/') || !folder || !holds(*folder, *names))
            continue;
        // Example: for "/sys/x", mounts "/" (ext4), "/sys" (sysfs) and then "/sys" (tmpfs) leave
        // "/" and the tmpfs, so the answer is false.
        std::erase_if(passed, [&](Passed const& earlier) { return earlier.depth >= folder->size(); });
        passed.push_back({ folder->size(), mount_kind(mount) == MountKind::System });
    }
    // A shallower system mount the path still passes through also counts.
    return std::ranges::any_of(passed, &Passed::system);
}

Drive const* drive_of_root(std::span<Drive const> drives, std::string_view root)
{
    // Only the exact form "X:\" matches, "d:\" included.
    if (root.size() != 3 || !is_drive_letter(root[0]) || root[1] != ':' || root[2] != '\\')
        return nullptr;
    return drive_of_letter(drives, root[0]);
}

std::optional<std::string> local_path_on(std::span<Drive const> drives, std::string_view windows_path)
{
    // An embedded NUL is refused, since the local path is handed on as a C string.
    if (windows_path.size() < 2 || !is_drive_letter(windows_path[0]) || windows_path[1] != ':'
        || windows_path.find('\0') != std::string_view::npos)
        return std::nullopt;
    auto const rest = windows_path.substr(2);
    // "C:name" is relative to the drive's current folder, which a program of ours does not have.
    if (!rest.empty() && rest.front() != '\\' && rest.front() != '/')
        return std::nullopt;
    auto const* drive = drive_of_letter(drives, windows_path[0]);
    if (!drive)
        return std::nullopt;
    std::vector<std::string_view> names;
    // Both separators split names, and ".." never climbs above the drive: "D:\a\..\..\b" becomes
    // the drive's folder with "b".
    for_each_piece(rest, '\\', [&](std::string_view part) {
        for_each_piece(part, '/', [&](std::string_view name) {
            if (name == "..") {
                if (!names.empty())
                    names.pop_back();
            } else if (!name.empty() && name != ".") {
                names.push_back(name);
            }
        });
    });
    // With folder "/" the names a and b give "/a/b"; with "/mnt/usb" they give "/mnt/usb/a/b".
    std::string path = drive->folder;
    for (auto const name : names) {
        if (!path.ends_with('/'))
            path += '/';
        path += name;
    }
    return path;
}

std::optional<std::string> windows_path_on(std::span<Drive const> drives, std::string_view local_path)
{
    if (!local_path.starts_with('/') || local_path.find('\0') != std::string_view::npos)
        return std::nullopt;
    auto const names = local_names(local_path);
    // A local name holding a backslash cannot be written as one Windows name, so the path has
    // none.
    if (!names
        || std::ranges::any_of(*names, [](std::string_view name) { return name.find('\\') != std::string_view::npos; }))
        return std::nullopt;
    Drive const* best = nullptr;
    std::size_t best_depth = 0;
    for (auto const& drive : drives) {
        auto const folder_names = local_names(drive.folder);
        // The drive with the deepest folder holding the path wins, and on equal depth the earlier
        // one stays: "/mnt/usb/x" with C at "/" and D at "/mnt/usb" becomes "D:\x".
        if (!folder_names || (best && folder_names->size() <= best_depth) || !holds(*folder_names, *names))
            continue;
        best = &drive;
        best_depth = folder_names->size();
    }
    if (!best)
        return std::nullopt;
    // A path at the drive's own folder gives just "D:\".
    std::string path { best->letter, ':', '\\' };
    for (std::size_t i = best_depth; i < names->size(); ++i) {
        if (i > best_depth)
            path += '\\';
        path += (*names)[i];
    }
    return path;
}

}
