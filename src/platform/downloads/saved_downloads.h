#pragma once

// A download is written where nothing else can be, a private folder of its own inside the
// Downloads folder, and moved out under a free name once it is complete: a file already there is
// never replaced or written through, and a download that fails leaves nothing behind. A complete
// download that cannot be moved out stays in its private folder. The private folder's name carries
// its writer's mark, so the next download clears what a killed one left, but never a whole download.

#include "common/result.h"
#include "platform/files/files.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace kavrion::downloads {

struct StagedDownload {
    std::filesystem::path folder; // the Downloads folder, the links to it followed
    std::filesystem::path staging; // the private folder inside it
    std::string name; // the file's name, in the private folder and, at best, in the Downloads folder

    std::filesystem::path file() const { return staging / name; }
};

// Makes the Downloads folder when it is missing, clears the private folders of downloads whose
// writer is gone (those that hold a whole download stay), and makes a private folder inside it.
Result<StagedDownload> stage_download(
    files::Files& files, std::filesystem::path const& folder, std::string_view suggested_name);

// Moves the complete file into the Downloads folder under the first free name of numbered_name,
// then removes the private folder. When the file is not a regular file, the private folder goes;
// when the file cannot be moved out (no name is free, or the folder refuses it), it stays where it
// is, and the failure says where.
Result<std::filesystem::path> deliver_download(files::Files& files, StagedDownload const& staged);

// The private folder goes, with whatever was written into it.
void discard_download(files::Files& files, StagedDownload const& staged);

}
