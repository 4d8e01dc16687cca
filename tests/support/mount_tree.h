#pragma once

// A machine's mount table over a temporary tree, read by the real drive map: mountinfo lines as the
// kernel writes them, "{tree}" in them standing for the tree, after a root file system on a disk
// (C:). Every mount point named is made as a folder of the tree.

#include "platform/drives/linux_drives.h"
#include "support/temporary_folder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

namespace kavrion::testing {

class MountTree {
public:
    static constexpr std::string_view root_line = "1 0 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw";

    explicit MountTree(std::span<std::string_view const> lines)
    {
        std::filesystem::create_directories(m_tree);
        std::ofstream mountinfo(m_folder / "mountinfo");
        mountinfo << root_line << '\n';
        for (auto const line : lines) {
            auto text = std::string(line);
            for (auto at = text.find(tree_mark); at != std::string::npos; at = text.find(tree_mark))
                text.replace(at, tree_mark.size(), m_tree.string());
            mountinfo << text << '\n';
            std::filesystem::create_directories(mount_point(text));
        }
    }

    std::filesystem::path const& tree() const { return m_tree; }
    drives::LinuxDrives& drives() { return m_drives; }

    // The path below the tree as C: names it.
    std::string on_c(std::string_view relative) const
    {
        auto path = "C:" + (m_tree / relative).string();
        std::ranges::replace(path, '/', '\\');
        return path;
    }

private:
    static constexpr std::string_view tree_mark = "{tree}";

    // The fifth field.
    static std::string mount_point(std::string const& line)
    {
        std::size_t start = 0;
        for (int field = 0; field < 4; ++field)
            start = line.find(' ', start) + 1;
        return line.substr(start, line.find(' ', start) - start);
    }

    TemporaryFolder m_folder;
    std::filesystem::path m_tree = std::filesystem::canonical(m_folder.path()) / "tree";
    drives::LinuxDrives m_drives { { m_folder / "mountinfo", m_folder / "block" } };
};

}
