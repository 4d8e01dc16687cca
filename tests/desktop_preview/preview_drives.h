#pragma once

// A temporary tree behind the fake drive map: C: is the folder "c" in it (fixed), E: the folder
// "e" (removable), both by their real paths so that final paths convert back.

#include "platform/drives/fake_drives.h"
#include "support/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kavrion::testing {

struct PreviewDrives {
    TemporaryFolder folder;
    std::filesystem::path c = std::filesystem::canonical(folder.path()) / "c";
    std::filesystem::path e = std::filesystem::canonical(folder.path()) / "e";
    drives::FakeDrives drives;

    PreviewDrives()
    {
        std::filesystem::create_directories(c);
        std::filesystem::create_directories(e);
        drives.mapped
            = { { 'C', c.string(), drives::MountKind::Block, {} }, { 'E', e.string(), drives::MountKind::Block, {} } };
        drives.types = { { "E:\\", drives::DriveType::Removable } };
    }

    // Writes the file at a path below C:, making its folders.
    static void write(std::filesystem::path const& path, std::string_view bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

}
