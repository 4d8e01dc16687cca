#pragma once

#include "native_api/api_state.h"

#include <chrono>
#include <cstdint>
#include <stop_token>

namespace kavrion::native_api {

// Every period (each wait starting after the last check ended) until stop is requested: under the
// session-change lock, a session that has run out is cleared with the reason "expired".
void session_expiry_watcher(std::stop_token stop, shell::App& app, ApiState& state, std::chrono::milliseconds period);

// After a workspace was sent to the service's sign-in page: clears the session with the reason
// "reauthentication-required", but only while it is still the one of generation.
void reauth_session_clear(shell::App& app, ApiState& state, std::uint64_t generation);

}
