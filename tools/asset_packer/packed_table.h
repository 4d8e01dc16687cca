#pragma once

#include "prepared_asset.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::packer {

struct PackedTable {
    std::string blob; // the brotli streams, one after another
    std::string index_source; // C++ defining the table function over the blob
};

// Compresses every asset (sorted by path) and writes the index: paths with their place in the blob,
// the script hashes in path order and each page's own hashes. The source pulls the blob in with
// .incbin from `blob_path`, so tens of megabytes never pass through the compiler.
PackedTable pack_table(
    std::vector<PreparedAsset> const& assets, std::string_view function_name, std::filesystem::path const& blob_path);

}
