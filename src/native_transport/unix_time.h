#pragma once

#include <cstdint>

namespace kavrion::native_transport {

// The system clock in whole seconds since the Unix epoch; 0 when the clock reads earlier. The
// clock of every session expiry.
std::int64_t unix_now_secs();

}
