#pragma once

#include "common/result.h"
#include "native_api/api_state.h"

#include <string_view>

namespace kavrion::native_api {

inline constexpr std::string_view session_changed_event = "native-session-changed";
inline constexpr std::string_view expired_reason = "expired";
inline constexpr std::string_view reauthentication_reason = "reauthentication-required";

// Tells the main window's page that the login session changed: {"authenticated": whether a session
// is present now (false when the record lock is poisoned), "persistent": whether the change reached
// storage, "reason"}. Sending cannot fail the caller.
void emit_native_session_changed(shell::App& app, ApiState& state, std::string_view reason, bool persistent);

// What follows every change of the login session: the event, then the reset of the open
// workspaces, whose failure is the result.
Result<void> announce_session_change(shell::App& app, ApiState& state, std::string_view reason, bool persistent);

}
