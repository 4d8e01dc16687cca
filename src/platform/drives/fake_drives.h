#pragma once

// For tests: one Windows folder, the space of each root the test sets, and lettered drives on
// folders the test chooses (a temporary folder as C:), each of the type the test gives it.

#include "platform/drives/drive_map.h"
#include "platform/drives/drives.h"

#include <map>
#include <vector>

namespace kavrion::drives {

struct FakeDrives final : Drives {
    std::optional<std::u16string> folder = u"C:\\Windows";
    std::map<std::string, DiskSpace, std::less<>> spaces { { "C:\\", DiskSpace { 100ull << 30, 500ull << 30 } } };
    std::vector<std::string> roots_asked;
    std::vector<Drive> mapped; // paths convert through these; none: no path converts
    std::map<std::string, DriveType, std::less<>> types; // by root; else Fixed for a root with space

    std::optional<std::u16string> windows_folder() override { return folder; }
    DriveType drive_type(std::string_view root) override
    {
        if (auto const found = types.find(root); found != types.end())
            return found->second;
        return spaces.contains(root) ? DriveType::Fixed : DriveType::NoRootFolder;
    }
    std::optional<DiskSpace> disk_free_space(std::string_view root) override
    {
        roots_asked.emplace_back(root);
        auto const found = spaces.find(root);
        if (found == spaces.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<std::filesystem::path> local_path(std::string_view windows_path) override
    {
        auto path = local_path_on(mapped, windows_path);
        if (!path)
            return std::nullopt;
        return std::filesystem::path(std::move(*path));
    }
    std::optional<std::string> windows_path(std::filesystem::path const& local_path) override
    {
        return windows_path_on(mapped, local_path.string());
    }
};

}
