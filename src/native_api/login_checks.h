#pragma once

#include "common/result.h"
#include "common/secret_memory.h"
#include "native_api/api_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrion::native_api {

inline constexpr std::size_t account_reply_limit = 131'072;

// A login session that is valid and belongs to a known account, as checked at generation.
struct VerifiedSession {
    std::string account_key;
    SecretText token;
    std::uint64_t generation = 0;
};

// Ends a present login session: stored copy voided and removed, then the event with reason and the
// reset of the open workspaces. Nothing at all happens without a session. The result is the
// workspace reset's failure, else the storage's, else success. Takes no session-change lock, so it
// may run inside a holder of it.
Result<void> clear_native_session(shell::App& app, ApiState& state, std::string_view reason);

// Answered from memory when the session is confirmed at the current generation; otherwise the
// service is asked (GET /api/account with the session cookie) and the account recorded. A session
// that has run out or that the service rejects is cleared with the reason "expired".
Result<VerifiedSession> verify_login_session(shell::App& app, ApiState& state);

// verify_login_session without its answer.
Result<void> require_login_session(shell::App& app, ApiState& state);

}
