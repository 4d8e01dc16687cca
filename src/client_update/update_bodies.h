#pragma once

// The work of client_update_download and client_update_install once their command holds the gate.
// Each ends in the snapshot of its last step, or fails with the text its command rejects with.

#include "client_update/update_environment.h"
#include "client_update/update_setters.h"

namespace kavrion::client_update {

// Fetches and verifies the pending update's package; a package already held is kept as it is.
SetterResult download_package(shell::App& app, UpdateState& state, UpdateEnvironment const& environment);

// Hands the held package to the installer launcher on the blocking pool and quits once it started.
SetterResult install_package(shell::App& app, UpdateState& state, UpdateEnvironment const& environment);

}
