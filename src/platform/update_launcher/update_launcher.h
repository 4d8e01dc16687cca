#pragma once

#include "common/result.h"

#include <cstdint>
#include <span>

namespace kavrion::update_launcher {

// Starts a verified update installer and returns without waiting for it.
class UpdateLauncher {
public:
    virtual ~UpdateLauncher() = default;
    // Fails with a text for the log, never for the user, when the installer could not be started.
    virtual Result<void> launch(std::span<std::uint8_t const> package) = 0;
};

}
