#pragma once

#include "common/result.h"

#include <functional>
#include <string>
#include <vector>

namespace kavrion::shell {
class App;
}

namespace kavrion::language {

// What the theme and language commands ask of the modules built on this one, filled in by the
// application's set-up and called through shell::call_hook: the ids of the open workspace views, in
// ascending order, that a new value is pushed into. While nothing is filled in, there are none.
struct LanguageHooks {
    std::function<Result<std::vector<std::string>>(shell::App&)> open_workspace_ids;
};

}
