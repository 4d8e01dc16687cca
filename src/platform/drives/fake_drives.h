#pragma once

// For tests: one Windows folder and the space of each root the test sets.

#include "platform/drives/drives.h"

#include <map>
#include <vector>

namespace kavrion::drives {

struct FakeDrives final : Drives {
    std::optional<std::u16string> folder = u"C:\\Windows";
    std::map<std::string, DiskSpace, std::less<>> spaces { { "C:\\", DiskSpace { 100ull << 30, 500ull << 30 } } };
    std::vector<std::string> roots_asked;

    std::optional<std::u16string> windows_folder() override { return folder; }
    DriveType drive_type(std::string_view root) override
    {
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
    std::optional<std::filesystem::path> local_path(std::string_view) override { return std::nullopt; }
    std::optional<std::string> windows_path(std::filesystem::path const&) override { return std::nullopt; }
};

}
