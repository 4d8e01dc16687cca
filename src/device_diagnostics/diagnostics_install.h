#pragma once

#include "platform/power/power_plans.h"

#include <functional>
#include <memory>

namespace kavrion::shell {
class App;
class Builder;
}

namespace kavrion::device_diagnostics {

// A set-up step that manages the power plans `power_plans` makes at that step from the
// application's facilities, then the diagnostics' own state.
void install(shell::Builder& builder, std::function<std::shared_ptr<power::PowerPlans>(shell::App&)> power_plans);

}
