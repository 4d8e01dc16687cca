#pragma once

#include <chrono>
#include <cstdint>

namespace kavrion::device_diagnostics {

// Milliseconds since 1970-01-01 UTC of the system clock: whole seconds × 1000 plus the whole
// milliseconds of the fraction; 0 for a time before 1970.
std::uint64_t unix_ms_at(std::chrono::system_clock::time_point time);
std::uint64_t now_unix_ms();

}
