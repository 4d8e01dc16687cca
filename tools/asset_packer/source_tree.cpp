/*
 * Reads every regular file below the given folders into a map keyed by "/" plus the path relative
 * to its folder. Folders are read in order, and each assignment overwrites, so a later folder's
 * file replaces an earlier one at the same path. A file that cannot be read throws, naming its
 * path.
 */
#include "source_tree.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kavrion::packer {

namespace {

    std::string read_whole_file(std::filesystem::path const& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in)
            throw std::runtime_error("cannot read " + path.string());
        return std::move(bytes).str();
    }

}

SourceTree read_source_tree(std::vector<std::filesystem::path> const& folders)
{
    SourceTree tree;
    for (auto const& folder : folders) {
        for (auto const& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            // generic_string uses "/" as the separator, matching table paths.
            auto const relative = entry.path().lexically_relative(folder).generic_string();
            tree["/" + relative] = read_whole_file(entry.path());
        }
    }
    return tree;
}

}
