#pragma once

// Putting a file at a new name in its folder without replacing anything there, by whatever the file
// system offers: a rename that refuses to replace; else a second name and the removal of the first;
// else, where it has neither (FUSE mounts such as gvfs, sshfs or rclone), the name taken by an empty
// file made exclusively, which a plain rename then replaces.

#include "platform/files/files.h"

#include <filesystem>
#include <system_error>

namespace kavrion::files {

// std::errc::file_exists when anything is at `to` (a link counts). On a failure the file is still at
// `from`.
std::error_code move_unreplacing(Files& files, std::filesystem::path const& from, std::filesystem::path const& to);

}
