#pragma once

#include "common/result.h"

#include <filesystem>

namespace kavrion::mini {

// The web-view data folder of a smoke-test run, shared by its windows: a new folder of its own under
// the system's temporary folder, made once per process, readable by this user only. A name known in
// advance could be made, or linked elsewhere, by another user first.
Result<std::filesystem::path> mini_smoke_data_dir();

}
