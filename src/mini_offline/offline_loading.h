#pragma once

#include "mini_offline/offline_state.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace kavrion::shell {
class App;
}

namespace kavrion::mini_offline {

struct OfflineStoreInputs {
    // The application's local data folder; none in smoke-test mode or when it cannot be resolved,
    // and the store then has no folder and stays empty, as it does without the system's files.
    std::optional<std::filesystem::path> app_data_folder;
    StoreSystem system;
};

// The store as its folder holds it: the entries of its index, and whether the index could be trusted.
// A store folder that is not a folder of this user's own (a link, a file, another user's folder)
// leaves the store without a folder, and nothing in it is read or touched.
std::shared_ptr<Offline> open_offline_store(OfflineStoreInputs inputs);

// Opens the store, registers it, and starts its task: the repair on the blocking pool, then the
// save worker.
void load_offline_store(shell::App& app, OfflineStoreInputs inputs);

// The repair's body on the blocking pool.
void offline_repair_blocking(shell::App& app);

}
