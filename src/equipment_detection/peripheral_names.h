#pragma once

// How a name is judged: a concrete model, only generic words, or a wireless receiver.

#include "equipment_detection/peripheral_candidate.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavrion::equipment_detection {

// "receiver", "generic" or "model".
std::string_view classify_peripheral_name(std::string_view name, std::optional<std::string> const& manufacturer);

// The override when there is one; else the name's class, where a headphone is never a receiver and
// an audio chip's or connection's name is generic.
std::string candidate_identification(PeripheralCandidate const& candidate);

}
