#pragma once

#include "client_update/updater/updater.h"
#include "config/updater_settings.h"

#include <chrono>

namespace kavrion::client_update {

inline constexpr std::chrono::milliseconds check_limit { 12'000 };

// What the update commands work with besides the state: the build's updater settings, the updater
// facility and the time a check may take.
struct UpdateEnvironment {
    config::UpdaterSettings settings;
    updater::UpdaterFactory build_updater = updater::build_https_updater;
    std::chrono::milliseconds check_limit = client_update::check_limit;
};

}
