#pragma once

#include "common/result.h"
#include "platform/files/files.h"

#include <filesystem>

namespace kavrion::mini {

// The web-view data folder of a smoke-test run, shared by its windows: a new folder of its own under
// the system's temporary folder, made once per process, readable by this user only. A name known in
// advance could be made, or linked elsewhere, by another user first.
Result<std::filesystem::path> mini_smoke_data_dir();

// Removes the folders of the user's smoke-test runs whose process no longer runs from the system's
// temporary folder (wherever links to it lead), each with everything in it; a link at such a name,
// or inside such a folder, is never gone through.
void remove_stopped_smoke_data_dirs(files::Files& files);

// Removes the run's folder with everything in it, once nothing writes into it any more; nothing
// when the run made none. Fails when the folder, or anything in it, stays.
Result<void> remove_mini_smoke_data_dir(files::Files& files);

}
