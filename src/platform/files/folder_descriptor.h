#pragma once

// A folder's work through its descriptor: what it holds and removing what is in it. A folder opened
// this way stays the one opened whatever is renamed or linked in its place meanwhile, so nothing
// done through it reaches outside.

#include "common/unique_fd.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace kavrion::files {

// The folder at the path, opened without following a link at it (a link higher up in the path is
// followed); not open when it is a link or no folder.
UniqueFd open_folder_unfollowed(std::filesystem::path const& path);

// The names in the open folder, without "." and ".."; none when it cannot be read.
std::optional<std::vector<std::string>> folder_names(int folder);

// Removes the entry `name` of the open folder: a file or a link itself, a folder with everything
// in it. Each folder inside is opened without following a link and emptied through its descriptor,
// so a link met anywhere is removed, never gone through. Nothing there is no failure.
std::error_code remove_entry_at(int folder, std::string const& name);

}
