#pragma once

// The two operations that change the machine: from Power saver to Balanced with the journal
// written first, and back. Each acts only from the plan it expects, re-reads the plan, the mains
// line and the login right before the change and verifies the outcome after it; when it cannot be
// sure, it says so and leaves the journal, so the user can always go back.

#include "device_diagnostics/power_scheme.h"
#include "device_diagnostics/power_status.h"

namespace kavrion::device_diagnostics {

Result<PowerStatus> power_switch_to_balanced(PowerContext const& context);
Result<PowerStatus> power_restore_original(PowerContext const& context);

// The login re-check, then a fresh read of the active plan.
Result<ActiveScheme> power_require_unchanged(PowerContext const& context);
// The login re-check, then whether the machine is on mains power.
Result<bool> power_require_ac(PowerContext const& context);
// The switch to target, guarded by fresh checks of the login, the plan and (towards Balanced) the
// mains line; false when any of them failed or the switch itself did.
bool power_apply_scheme_checked(PowerContext const& context, std::string_view target);
// Every failure of the guarded switch and of the verification after it.
Error power_unconfirmed_error();

}
