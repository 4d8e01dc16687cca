#pragma once

#include "reference.h"
#include "source_tree.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavrion::packer {

// What a file refers to, by its kind: pages, style sheets and scripts; nothing for other files.
References references_in(std::string_view path, std::string_view bytes);

// The table path a reference names, seen from the file at `from`; nothing when it leaves the
// table (another scheme or host, or only a fragment or query). Our pages write paths plainly, so
// percent-escapes are not decoded: an escaped reference is reported rather than guessed at.
std::optional<std::string> local_target(std::string_view from, std::string_view reference);

// One line for each reference that names no file of the tree, or a package instead of a path. Image
// paths in scripts are taken relative to the root page, the one that runs them.
std::vector<std::string> reference_problems(SourceTree const& tree);

}
