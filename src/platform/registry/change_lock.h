#pragma once

#include "common/unique_fd.h"

#include <filesystem>

namespace kavrion::registry {

// Held for one change of the files in the emulated registry's folder, across processes: flock on
// the folder's lock file excludes every other holder. The folder must exist.
class ChangeLock {
public:
    explicit ChangeLock(std::filesystem::path const& folder);

    bool held() const { return m_file.is_open(); }

private:
    UniqueFd m_file;
};

}
