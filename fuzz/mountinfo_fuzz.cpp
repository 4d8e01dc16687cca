// Mount tables as the kernel writes them, and paths through the drives they give: the root is
// always C:, letters follow in order up to Z:, no system file system gets one, and a path converted
// to Windows and back converts to the same Windows path again. A path at the folder of the last
// mount lies on a system file system exactly when that mount is one, or lies below one. The whole
// input is also tried as a Windows path.
#include "platform/drives/drive_map.h"
#include "round_trip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

using namespace kavrion;

namespace {

bool is_storage(drives::Mount const& mount)
{
    auto const kind = drives::mount_kind(mount);
    return kind != drives::MountKind::Other && kind != drives::MountKind::System;
}

// An absolute path without a ".." name, as the kernel writes mount points.
bool is_plain_folder(std::string_view path)
{
    if (!path.starts_with('/'))
        return false;
    for (std::size_t start = 0; start != std::string_view::npos;) {
        auto const end = path.find('/', start + 1);
        if (path.substr(start, end - start) == "/..")
            return false;
        start = end;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string_view const input(reinterpret_cast<char const*>(data), size);
    auto const mounts = drives::parse_mountinfo(input);
    auto const map = drives::assign_drive_letters(mounts, [](std::string const&) { return true; });
    if (map.empty() || map.front().letter != 'C' || map.front().folder != "/")
        fuzz::fault("the root is not C:", input);
    for (std::size_t index = 1; index < map.size(); ++index) {
        if (map[index].letter != map[index - 1].letter + 1 || map[index].letter > 'Z')
            fuzz::fault("letters out of order", input);
        if (std::ranges::none_of(mounts,
                [&](drives::Mount const& mount) { return mount.folder == map[index].folder && is_storage(mount); }))
            fuzz::fault("a drive for no disk, network or RAM file system", map[index].folder);
    }
    for (auto const& drive : map) {
        auto const windows = drives::windows_path_on(map, drive.folder);
        auto const local = windows ? drives::local_path_on(map, *windows) : std::nullopt;
        if (local && drives::windows_path_on(map, *local) != windows)
            fuzz::fault("a path that does not convert back", drive.folder);
    }
    if (!mounts.empty() && is_plain_folder(mounts.back().folder)) {
        auto const& last = mounts.back();
        bool const system = drives::mount_kind(last) == drives::MountKind::System;
        if (system && !drives::is_system_path(mounts, last.folder + "/x"))
            fuzz::fault("a path on the last mount, a system one, not on a system file system", last.folder);
        std::vector<drives::Mount> others;
        std::ranges::copy_if(mounts, std::back_inserter(others),
            [](drives::Mount const& mount) { return drives::mount_kind(mount) != drives::MountKind::System; });
        if (drives::is_system_path(others, last.folder))
            fuzz::fault("a system path in a table without system file systems", last.folder);
    }
    if (auto const local = drives::local_path_on(map, input); local && !local->starts_with('/'))
        fuzz::fault("a local path that is not absolute", *local);
    return 0;
}
