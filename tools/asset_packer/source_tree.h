#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kavrion::packer {

// Files by table path ("/mini/index.html"), in byte order of the paths.
using SourceTree = std::map<std::string, std::string>;

// Every regular file below the folders; a file of a later folder replaces the one of an earlier
// folder at the same path (generated files overlay the sources).
SourceTree read_source_tree(std::vector<std::filesystem::path> const& folders);

}
