#pragma once

#include "native_api/session_hooks.h"
#include "native_api/session_loading.h"

#include <functional>

namespace kavrion::shell {
class Builder;
}

namespace kavrion::native_api {

// The login session's hooks, and a set-up step that loads the stored session from what `setup`
// makes at that step.
void install(shell::Builder& builder, SessionHooks hooks, std::function<ApiStateSetup(shell::App&)> setup);

}
