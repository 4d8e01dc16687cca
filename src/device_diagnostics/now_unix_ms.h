#pragma once

#include <cstdint>

namespace kavrion::device_diagnostics {

// The system clock in milliseconds since the Unix epoch; 0 when it reads earlier.
std::uint64_t now_unix_ms();

}
