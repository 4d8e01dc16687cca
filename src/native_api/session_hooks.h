#pragma once

#include "common/result.h"

#include <functional>

namespace kavrion::shell {
class App;
}

namespace kavrion::native_api {

// What a change of the login session calls in the modules built on this one, filled in by the
// application's set-up and called through shell::call_hook: the workspaces tear down every open
// view. While nothing is filled in, there is nothing to tear down.
struct SessionHooks {
    std::function<Result<void>(shell::App&)> invalidate_all_workspaces;
};

}
