#pragma once

// Whether a device that offers both a keyboard and a mouse interface is really a keyboard or a mouse.

#include "equipment_detection/peripheral_candidate.h"

#include <optional>

namespace kavrion::equipment_detection {

// Keyboard or Mouse when the best name decides it (two known models, then the words of the name);
// nothing when it does not.
std::optional<PeripheralKind> combined_device_kind(PeripheralCandidate const& best);

}
