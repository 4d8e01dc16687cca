#pragma once

// Files on the lettered drives, looked at and read the way a careful reader on Windows does: every
// Windows path goes through the drive map to the local file system and back.

#include "common/unique_fd.h"
#include "platform/drives/drives.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavrion::drives {

// What the attributes of one entry say, the entry's own and never what a link names.
enum class EntryAttributes : std::uint8_t {
    Invalid, // missing, unreadable, or not on a lettered drive
    Link, // a reparse point
    Folder,
    File, // anything else: a file, a pipe, a device
};

EntryAttributes entry_attributes(Drives& drives, std::string_view windows_path);

// Opens for reading without following a link at the last name and without waiting (a pipe with no
// writer, a device); none when the open fails.
std::optional<UniqueFd> open_for_reading(Drives& drives, std::string_view windows_path);

enum class FinalPathStatus : std::uint8_t {
    Ok,
    Unavailable, // the system does not say where the file is
    NotOnDrive, // it is, but on no lettered drive
};

struct FinalPath {
    FinalPathStatus status = FinalPathStatus::Unavailable;
    std::string path; // the Windows path of the open file when Ok
};

// Where the open file really is, as a Windows path on the drive map.
FinalPath final_path_of(Drives& drives, int file);

struct OpenFileMetadata {
    std::uint64_t size = 0;
    bool regular = false; // a plain file: no folder, link, pipe or device
};

std::optional<OpenFileMetadata> metadata_of(int file);

// Reads to the end of the file but never more than max_bytes; none on a read error.
std::optional<std::string> read_at_most(int file, std::size_t max_bytes);

}
