#pragma once

// The active power plan read with its friendly name, and the switch to one of the two plans the
// diagnostics know.

#include "common/result.h"
#include "platform/power/power_plans.h"

#include <string>
#include <string_view>

namespace kavrion::device_diagnostics {

struct ActiveScheme {
    std::string id; // GUID text, lower case, no braces
    std::string name;
};

Result<ActiveScheme> power_get_active_scheme(power::PowerPlans& plans);

// Only Balanced or Power saver, given by their exact texts; false when the switch failed.
bool power_set_active_scheme(power::PowerPlans& plans, std::string_view scheme_id);

}
