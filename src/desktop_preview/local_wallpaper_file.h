#pragma once

// The gate every wallpaper file passes: a plain path on a fixed or RAM drive, no link or missing
// folder on the way, the file opened without following a link at its name, its real place checked
// again, and at most the caller's number of bytes read.

#include "common/result.h"
#include "platform/drives/drives.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kavrion::desktop_preview {

// The limits the preview reads with.
inline constexpr std::size_t image_file_limit = 16'777'216;
inline constexpr std::size_t project_file_limit = 131'072;

struct LocalFile {
    std::string bytes;
    std::string final_path; // where the opened file really is, as a Windows path
};

// is_plain_local_path, on a fixed drive or a RAM disk.
bool is_local_fixed_drive_path(drives::Drives& drives, std::string_view path);

// Each folder below the drive root on the way to the path, and the path itself, exist and are no
// link.
Result<void> check_local_wallpaper_location(drives::Drives& drives, std::string_view path);

// The whole file of 1..limit bytes, through the checks above.
Result<LocalFile> read_local_wallpaper_file(drives::Drives& drives, std::string_view path, std::size_t limit);

}
