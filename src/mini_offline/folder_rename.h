#pragma once

#include "mini_offline/offline_state.h"

#include <filesystem>
#include <system_error>

namespace kavrion::mini_offline {

// Renames a file or folder. A failure other than a missing path is tried again up to five times,
// 60 ms apart, so that a folder another program holds open for a moment is still moved.
std::error_code rename_with_retry(
    StoreSystem const& system, std::filesystem::path const& from, std::filesystem::path const& to);

}
