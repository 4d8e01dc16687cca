#pragma once

#include "common/guarded.h"
#include "device_diagnostics/resource_sampler.h"

#include <variant>

namespace kavrion::device_diagnostics {

// The diagnostics' one managed state, registered at set-up outside smoke-test mode. Its locks are
// only try-locked, from the blocking work: a held or poisoned lock gives the command's busy text.
struct DiagnosticsState {
    Guarded<ResourceSampler> sampler;
    Guarded<std::monostate> inventory; // the right to read the device configuration
    Guarded<std::monostate> power; // the right to touch the power plan
};

}
