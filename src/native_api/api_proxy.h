#pragma once

#include "common/result.h"
#include "native_api/api_state.h"
#include "records/api_records.h"

namespace kavrion::native_api {

// The road of one API call, after the caller check: the allow-list and the body, the login session
// brought up to date before anything is sent (a sign-in, sign-out or password reset ends it, an
// expired one is cleared), one request to a working endpoint with the session cookie, the reply
// read under its limits and applied to the session. A reply of any status is an answer (ok false
// outside 2xx); the call fails with one text when the request cannot be made or sent, the reply
// cannot be read or trusted, or the session cannot be brought up to date.
Result<records::ApiResponse> proxy_api_request(shell::App& app, ApiState& state, records::ApiRequest const& request);

}
