#pragma once

#include "platform/files/files.h"
#include "platform/registry/registry.h"

#include <filesystem>
#include <optional>

namespace kavrion::cursor_skins {

// Deletes every folder in the pointer root that no pointer value names a file in, except `keep`.
// Nothing is deleted when the root cannot be listed (a link included) or a pointer value cannot be
// read; plain files and links in the root stay, and a deletion never follows a link. Failures are
// ignored: the next prune tries again.
void cursor_dirs_prune_unused(files::Files& files, registry::Registry& registry, std::filesystem::path const& data_dir,
    std::optional<std::filesystem::path> const& keep);

}
