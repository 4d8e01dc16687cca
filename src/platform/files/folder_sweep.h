#pragma once

// Removing what a listing of a folder finds: the listing fails when the folder is a link, and each
// removal goes below the folder opened without following a link (Files::remove_tree), so a sweep
// never reaches what a link names.

#include "platform/files/files.h"

#include <functional>

namespace kavrion::files {

// Whether a sweep removes an entry, told by its name and what is there.
using SweepChoice = std::function<bool(std::string const& name, EntryStatus const& status)>;

// Removes each entry of the folder that `chosen` picks. Nothing when the folder cannot be listed; a
// removal that fails is left for the next sweep.
void sweep_folder(Files& files, std::filesystem::path const& folder, SweepChoice const& chosen);

}
