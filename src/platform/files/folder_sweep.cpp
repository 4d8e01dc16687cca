/*
 * Lists the folder, asks the choice about each entry with its status, and removes the chosen ones
 * with remove_tree, ignoring its error.
 */
#include "platform/files/folder_sweep.h"

namespace kavrion::files {

void sweep_folder(Files& files, std::filesystem::path const& folder, SweepChoice const& chosen)
{
    auto const names = files.list(folder);
    if (!names)
        return;
    for (auto const& name : *names) {
        auto const entry = folder / name;
        if (chosen(name, files.status(entry)))
            (void)files.remove_tree(entry);
    }
}

}
