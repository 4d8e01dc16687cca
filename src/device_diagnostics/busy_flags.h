#pragma once

#include "device_diagnostics/gate_row.h"

#include <atomic>

namespace kavrion::device_diagnostics {

// Process-wide, false at start; set by a command after its login check and cleared only by the
// BusyGuard that travels with its work.
extern std::atomic<bool> card_dialog_busy;
extern std::atomic<bool> desktop_preview_busy;
extern std::atomic<bool> training_read_busy;
extern std::atomic<bool> peripherals_busy;

// The flag a row names; null for the rows without one.
std::atomic<bool>* busy_flag(OneAtATime one_at_a_time);

}
