#pragma once

#include "client_update/updater/update_download.h"
#include "client_update/updater/updater.h"
#include "config/updater_settings.h"
#include "platform/update_launcher/update_launcher.h"

#include <chrono>
#include <cstdint>
#include <memory>

namespace kavrion::client_update {

inline constexpr std::chrono::milliseconds check_limit { 12'000 };

// What the update commands work with besides the state: the build's updater settings, the updater
// facility, the time a check may take, the largest package taken, the clock that paces progress
// reports and the installer launcher.
struct UpdateEnvironment {
    config::UpdaterSettings settings;
    updater::UpdaterFactory build_updater = updater::build_https_updater;
    std::chrono::milliseconds check_limit = client_update::check_limit;
    std::uint64_t package_limit = updater::package_limit_bytes;
    std::chrono::steady_clock::time_point (*monotonic_now)() = std::chrono::steady_clock::now;
    std::shared_ptr<update_launcher::UpdateLauncher> launcher;
};

}
