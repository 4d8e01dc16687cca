#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace kavrion::testing {

// Moves the calling thread, and every process it starts from now on, into a mount namespace of its
// own and mounts a memory file system of `bytes` at `folder` there, over what the folder holds; other
// threads keep seeing the folder as it is. Needs root, as the tests run. Gives the failure's
// description, or nothing.
std::optional<std::string> mount_small_disk(std::filesystem::path const& folder, std::size_t bytes);

// Writes `file` until the file system it is on has no room left.
void fill_disk(std::filesystem::path const& file);

}
